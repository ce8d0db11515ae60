// The 14 logical buttons the game reads: each has one fixed key and one mask
// of the first game pad (the player's choice for buttons 0-9, the stick's
// directions for 10-13). Once per update poll() builds the held, pressed and
// released masks (bit i = button i); single buttons can also be asked live.
#pragma once

#include "engine/input/GamePads.h"
#include "engine/input/Keyboard.h"

#include <cstdint>
#include <span>

namespace LogicalButton {
inline constexpr uint32_t Count = 15;   // ids 0-14
inline constexpr uint32_t Polled = 14;  // ids 0-13 make the masks
inline constexpr uint32_t Up = 10;
inline constexpr uint32_t Down = 11;
inline constexpr uint32_t Left = 12;
inline constexpr uint32_t Right = 13;
inline constexpr uint32_t None = 14;    // no key, no pad mask: never down
} // namespace LogicalButton

class LogicalButtons {
public:
    // `padButtons`: the pad mask of each logical button (the settings' pad
    // buttons), read at every poll and query, so changes apply at once.
    LogicalButtons(const Keyboard& keyboard, const GamePads& pads, std::span<const uint32_t, LogicalButton::Count> padButtons)
        : keyboard_(keyboard), pads_(pads), padButtons_(padButtons)
    {
    }

    // The fixed key of a logical button; 0 for 14 and above.
    static uint8_t keyOf(uint32_t id);

    // Rebuilds the three masks from the current keyboard and pad state
    // (Input::update runs first).
    void poll();
    uint32_t down() const { return down_; }
    uint32_t pressed() const { return pressed_; }
    uint32_t released() const { return released_; }

    // Live: the key (none for 14) or the pad mask on pad 0. False past 14.
    bool isButtonDown(uint32_t id) const;
    bool isButtonPressed(uint32_t id) const;
    // A raw key went down this update.
    bool isKeyPressed(uint32_t key) const { return keyboard_.isTriggered(key); }

private:
    const Keyboard& keyboard_;
    const GamePads& pads_;
    std::span<const uint32_t, LogicalButton::Count> padButtons_;
    uint32_t down_ = 0;
    uint32_t pressed_ = 0;
    uint32_t released_ = 0;
};
