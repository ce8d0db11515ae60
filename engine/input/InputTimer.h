// Keyboard-style auto-repeat of one logical button: fires on the press, then
// once the held count passes the first delay, then each time it passes the
// repeat interval (the count restarts at every firing).
#pragma once

#include "engine/input/ButtonSource.h"
#include "engine/input/ButtonTimer.h"

#include <cstdint>

class InputTimer : public ButtonTimer {
public:
    InputTimer(uint32_t button, uint32_t firstDelay, uint32_t interval,
               const ButtonSource& source = ButtonSource::current());

    bool check(uint32_t interval);
    bool check() { return check(interval_); }

    uint32_t interval() const { return interval_; }

private:
    uint32_t firstDelay_;
    uint32_t interval_;
};
