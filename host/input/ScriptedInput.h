// Input for tests: the keys and pads hold whatever the test set before the
// next update. The keyboard follows its window's focus like the real one.
#pragma once

#include "host/input/InputSystem.h"

#include <array>
#include <cstdint>
#include <deque>

namespace host {

class ScriptedInput final : public InputSystem {
public:
    struct Pad {
        uint32_t axisCount = 2;
        std::array<int16_t, 2> axes{};    // raw positions, -32768..32767
        std::array<bool, 32> buttons{};  // buttons[k] is pad button k + 1
        bool opens = true;
        bool attached = true;
    };

    bool open() override { return opens_; }
    void close() override {}
    std::unique_ptr<KeyboardDevice> createKeyboard(const Window* window) override;
    uint32_t padCount() override { return static_cast<uint32_t>(pads_.size()); }
    std::unique_ptr<JoystickDevice> openPad(uint32_t index) override;

    void setOpens(bool opens) { opens_ = opens; }
    void setKey(uint8_t key, bool down) { keys_[key] = down ? 0x80 : 0; }
    void releaseAllKeys() { keys_.fill(0); }

    // Attaches a pad; the reference stays valid for the life of the script.
    Pad& addPad() { return pads_.emplace_back(); }
    Pad& pad(uint32_t index) { return pads_.at(index); }

    // Pad devices currently open (not yet released by their user).
    uint32_t openPadDevices() const { return openDevices_; }

private:
    class Keyboard;
    class Joystick;

    bool opens_ = true;
    std::array<uint8_t, 256> keys_{};
    std::deque<Pad> pads_;
    uint32_t openDevices_ = 0;
};

} // namespace host
