/*
 * Steps the held count each frame and drops the repeat on release.
 */
#include "engine/input/ButtonTimer.h"

void ButtonTimer::tick()
{
    if (isHeld()) {
        advance();
    } else {
        reset();
    }
}

void ButtonTimer::reset()
{
    LimitTimer::reset();
    repeating_ = false;
}
