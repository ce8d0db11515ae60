// The keyboard as two 256-byte state arrays (this update and the one before)
// in our key codes (host/input/KeyCode.h). A key is down when the high bit of
// its byte is set.
#pragma once

#include "host/input/KeyboardDevice.h"

#include <array>
#include <cstdint>
#include <memory>

namespace host {
class InputSystem;
class Window;
} // namespace host

class Keyboard {
public:
    // Without a system or a window the keyboard has no device and every
    // query is false.
    Keyboard(host::InputSystem* system, const host::Window* window);

    bool hasDevice() const { return device_ != nullptr; }

    // Swaps the arrays and reads the device into the new current one. A lost
    // or unacquired device reads as all keys up and is acquired again.
    void update();

    bool isDown(uint32_t key) const;
    // Down now, up in the update before.
    bool isTriggered(uint32_t key) const;
    // Up now, down in the update before.
    bool isReleased(uint32_t key) const;

private:
    static bool down(const std::array<uint8_t, 256>& state, uint32_t key)
    {
        return key < state.size() && (state[key] & 0x80) != 0;
    }
    const std::array<uint8_t, 256>& current() const { return states_[currentIndex_]; }
    const std::array<uint8_t, 256>& previous() const { return states_[currentIndex_ ^ 1]; }

    std::unique_ptr<host::KeyboardDevice> device_;
    std::array<std::array<uint8_t, 256>, 2> states_{};
    uint32_t currentIndex_ = 0;
};
