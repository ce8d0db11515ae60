// What both auto-repeat timers share: the logical button they watch, its
// held count and whether the repeat has begun.
#pragma once

#include "engine/input/ButtonSource.h"
#include "engine/util/LimitTimer.h"

#include <cstdint>

class ButtonTimer : public LimitTimer {
public:
    // Once per frame: count while the button is held, otherwise reset().
    void tick();
    // Count, mark, limit and the repeating state back to 0.
    void reset();

    uint32_t button() const { return button_; }
    bool isRepeating() const { return repeating_; }

protected:
    ButtonTimer(uint32_t button, const ButtonSource& source) : source_(&source), button_(button) {}

    bool isPressed() const { return source_->isButtonPressed(button_); }
    bool isHeld() const { return source_->isButtonDown(button_); }
    void setRepeating(bool repeating) { repeating_ = repeating; }

private:
    const ButtonSource* source_;
    uint32_t button_;
    bool repeating_ = false;
};
