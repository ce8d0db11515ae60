/*
 * Auto-repeats a held button, with a table of three intervals to choose from as the hold goes on.
 * tick() keeps the held count that both currentInterval() and checkInterval() read.
 */
#include "engine/util/InputEscalateTimer.h"

#include <algorithm>

InputEscalateTimer::InputEscalateTimer(uint32_t button, const std::array<uint32_t, 3>& intervals,
                                       const ButtonSource& source)
    : source_(&source), button_(button), intervals_(intervals)
{
}

void InputEscalateTimer::tick()
{
    if (source_->isButtonDown(button_)) {
        advance();
    } else {
        reset();
    }
}

void InputEscalateTimer::reset()
{
    LimitTimer::reset();
    repeating_ = false;
}

uint32_t InputEscalateTimer::currentInterval() const
{
    // Every kStep counts move one entry on; the min keeps a long hold on the last one.
    const size_t index = std::min<size_t>(count() / kStep, intervals_.size() - 1);
    return intervals_[index];
}

bool InputEscalateTimer::checkInterval(uint32_t interval)
{
    if (source_->isButtonPressed(button_)) {
        return true;
    }
    if (!source_->isButtonDown(button_)) {
        return false;
    }
    if (!repeating_) {
        if (count() > kFirstDelay) {
            repeating_ = true;
            setCount(0);
            return true;
        }
        return false;
    }
    // The count is not restarted here, so it can keep moving currentInterval() on. An interval of
    // 4 fires at 4, 8 and 12; 0 is tested first because the modulo would divide by zero.
    return interval == 0 || count() % interval == 0;
}
