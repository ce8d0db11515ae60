/*
 * Counts a held button in tick() and turns that count into firings in check(). Repeats depend on
 * tick() being called, whereas a fresh press fires straight from the button source and leaves the
 * count alone.
 */
#include "engine/util/InputTimer.h"

InputTimer::InputTimer(uint32_t button, uint32_t firstDelay, uint32_t interval, const ButtonSource& source)
    : source_(&source), button_(button), firstDelay_(firstDelay), interval_(interval)
{
}

void InputTimer::tick()
{
    if (source_->isButtonDown(button_)) {
        advance();
    } else {
        reset();
    }
}

void InputTimer::reset()
{
    // The base reset is not virtual and does not know repeating_; clearing the flag here makes the
    // next hold wait for the first delay again.
    LimitTimer::reset();
    repeating_ = false;
}

bool InputTimer::check(uint32_t interval)
{
    if (source_->isButtonPressed(button_)) {
        return true;
    }
    if (!source_->isButtonDown(button_)) {
        return false;
    }
    const uint32_t wait = repeating_ ? interval : firstDelay_;
    if (count() > wait) {
        repeating_ = true;
        setCount(0);
        return true;
    }
    return false;
}
