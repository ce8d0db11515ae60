/*
 * Keeps one auto-repeat timer per direction, ticked together and asked one at a time by index. The
 * array order up, down, left, right must match the header's direction constants.
 */
#include "engine/input/DirectionInputTimers.h"

#include "engine/input/LogicalButtons.h"

namespace {

// A timer fires once its count exceeds this, so 11 fires at a count of 12.
constexpr uint32_t kDelay = 11;
constexpr uint32_t kInterval = 11;

} // namespace

DirectionInputTimers::DirectionInputTimers(const ButtonSource& source)
    : timers_{InputTimer(LogicalButton::Up, kDelay, kInterval, source),
              InputTimer(LogicalButton::Down, kDelay, kInterval, source),
              InputTimer(LogicalButton::Left, kDelay, kInterval, source),
              InputTimer(LogicalButton::Right, kDelay, kInterval, source)}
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
    return direction < timers_.size() && timers_[direction].check();
}

bool DirectionInputTimers::checkWithInterval(uint32_t interval, uint32_t direction)
{
    return direction < timers_.size() && timers_[direction].check(interval);
}
