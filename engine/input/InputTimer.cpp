/*
 * Decides from the count kept by tick() whether to fire, clearing it at each repeat so the next
 * wait starts anew.
 */
#include "engine/input/InputTimer.h"

InputTimer::InputTimer(uint32_t button, uint32_t firstDelay, uint32_t interval, const ButtonSource& source)
    : ButtonTimer(button, source), firstDelay_(firstDelay), interval_(interval)
{
}

bool InputTimer::check(uint32_t interval)
{
    if (isPressed()) {
        return true;
    }
    if (!isHeld()) {
        return false;
    }
    // Until the first repeat, the interval passed in has no effect.
    const uint32_t wait = isRepeating() ? interval : firstDelay_;
    if (count() > wait) {
        setRepeating(true);
        setCount(0);
        return true;
    }
    return false;
}
