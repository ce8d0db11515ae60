// Keyboard-style auto-repeat of one logical button: fires on the press, then
// once the held count passes the first delay, then each time it passes the
// repeat interval (the count restarts at every firing).
#pragma once

#include "engine/input/ButtonSource.h"
#include "engine/util/LimitTimer.h"

#include <cstdint>

class InputTimer : public LimitTimer {
public:
    InputTimer(uint32_t button, uint32_t firstDelay, uint32_t interval,
               const ButtonSource& source = ButtonSource::current());

    // Once per frame: count while the button is held, otherwise reset().
    void tick();
    // Count, mark, limit and the repeating state back to 0.
    void reset();

    bool check(uint32_t interval);
    bool check() { return check(interval_); }

    uint32_t button() const { return button_; }
    uint32_t interval() const { return interval_; }
    bool isRepeating() const { return repeating_; }

private:
    const ButtonSource* source_;
    uint32_t button_;
    uint32_t firstDelay_;
    uint32_t interval_;
    bool repeating_ = false;
};
