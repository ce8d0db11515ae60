// Up to four game pads, each read once per update into a 32-bit word:
// buttons 1-28 in bits 0-27 and the stick's four directions above them.
#pragma once

#include "host/input/JoystickDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace host {
class InputSystem;
} // namespace host

class GamePads {
public:
    static constexpr uint32_t kMaxPads = 4;
    static constexpr uint32_t kButtonBits = 0x0FFFFFFF;  // buttons 1-28
    static constexpr uint32_t kDown = 0x10000000;        // y axis above 0
    static constexpr uint32_t kUp = 0x20000000;          // y axis below 0
    static constexpr uint32_t kRight = 0x40000000;       // x axis above 0
    static constexpr uint32_t kLeft = 0x80000000;        // x axis below 0
    static constexpr int32_t kAxisRange = 1000;          // axes read -1000..1000

    // Opens the attached pads in enumeration order. The dead-zone parameter
    // is clamped to 1-1000; the axes' dead zone is ten times it, in
    // ten-thousandths (600 gives 60 % of the way to either end). A pad whose
    // axis properties cannot be set ends the enumeration; past the fourth,
    // pads are released. Without a system there are no pads.
    GamePads(host::InputSystem* system, int32_t deadZoneParameter);

    uint32_t getCount() const { return static_cast<uint32_t>(pads_.size()); }
    uint32_t getDeadZone() const { return deadZone_; }

    // Swaps the state arrays and reads every pad. A pad that fails to read
    // gives 0 for this update and, when lost, is acquired again.
    void update();

    // Any bit of the mask set now. False for a pad index not below the count.
    bool isDown(uint32_t pad, uint32_t mask) const;
    // Some bit of the mask set now and none of it before.
    bool isTriggered(uint32_t pad, uint32_t mask) const;
    // Some bit of the mask set before and none of it now.
    bool isReleased(uint32_t pad, uint32_t mask) const;
    // The mask of the lowest of buttons 1-28 held on the pad, or 0.
    uint32_t getFirstPressedButton(uint32_t pad) const;

    // The word of one read: directions from the axes' signs, buttons from
    // the high bit of button bytes 0-27.
    static uint32_t stateWord(const host::JoystickState& state);

private:
    uint32_t current(uint32_t pad) const { return states_[currentIndex_][pad]; }
    uint32_t previous(uint32_t pad) const { return states_[currentIndex_ ^ 1][pad]; }

    std::vector<std::unique_ptr<host::JoystickDevice>> pads_;
    std::array<std::array<uint32_t, kMaxPads>, 2> states_{};
    uint32_t currentIndex_ = 0;
    uint32_t deadZone_ = 1;
};
