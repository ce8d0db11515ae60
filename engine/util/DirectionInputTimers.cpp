/*
 * Runs one auto-repeat timer for each of the four direction buttons, all on the same button
 * source. tick() updates all four together, while a check works on a single timer and restarts its
 * count when a repeat fires.
 */
#include "engine/util/DirectionInputTimers.h"

namespace {

// Logical buttons 10-13: up, down, left, right.
constexpr uint32_t kFirstDirectionButton = 10;
// The timers compare with a strict greater-than: a count of 11 still waits, 12 fires.
constexpr uint32_t kDelay = 11;
constexpr uint32_t kInterval = 11;

} // namespace

DirectionInputTimers::DirectionInputTimers(const ButtonSource& source)
    : timers_{InputTimer(kFirstDirectionButton + 0, kDelay, kInterval, source),
              InputTimer(kFirstDirectionButton + 1, kDelay, kInterval, source),
              InputTimer(kFirstDirectionButton + 2, kDelay, kInterval, source),
              InputTimer(kFirstDirectionButton + 3, kDelay, kInterval, source)}
{
}

void DirectionInputTimers::tick()
{
    for (InputTimer& timer : timers_) {
        timer.tick();
    }
}

bool DirectionInputTimers::check(uint32_t direction)
{
    // The index is the button order up, down, left, right, not a Direction8 value. The bound is
    // tested first, so 4 and above gives false without touching the array.
    return direction < timers_.size() && timers_[direction].check();
}

bool DirectionInputTimers::checkWithInterval(uint32_t interval, uint32_t direction)
{
    return direction < timers_.size() && timers_[direction].check(interval);
}
