/*
 * Fires on the press, once more when the first delay has passed, and then whenever the running
 * count is a multiple of the interval.
 */
#include "engine/input/InputEscalateTimer.h"

#include <algorithm>

InputEscalateTimer::InputEscalateTimer(uint32_t button, const std::array<uint32_t, 3>& intervals,
                                       const ButtonSource& source)
    : ButtonTimer(button, source), intervals_(intervals)
{
}

uint32_t InputEscalateTimer::currentInterval() const
{
    // Counts 0-59 pick entry 0 and 60-119 entry 1; the min keeps 180 and beyond on entry 2.
    const size_t index = std::min<size_t>(count() / kStep, intervals_.size() - 1);
    return intervals_[index];
}

bool InputEscalateTimer::checkInterval(uint32_t interval)
{
    if (isPressed()) {
        return true;
    }
    if (!isHeld()) {
        return false;
    }
    if (!isRepeating()) {
        if (count() > kFirstDelay) {
            setRepeating(true);
            setCount(0);
            return true;
        }
        return false;
    }
    return interval == 0 || count() % interval == 0;
}
