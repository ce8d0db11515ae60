/*
 * Serves time from CLOCK_MONOTONIC, which setting the wall clock does not shift, unless another
 * clock is installed.
 */
#include "host/os/SystemClock.h"

#include <ctime>

namespace host {

namespace {

SystemClock systemClock;
Clock* installed = nullptr;

int64_t monotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

Clock& Clock::current()
{
    return installed ? *installed : systemClock;
}

void Clock::install(Clock* clock)
{
    // Not owned: the clock must outlive its installation. Null brings the system clock back.
    installed = clock;
}

bool SystemClock::performanceFrequency(int64_t& frequency) const
{
    frequency = 1000000000;
    return true;
}

bool SystemClock::performanceCounter(int64_t& counter) const
{
    counter = monotonicNanoseconds();
    return true;
}

uint32_t SystemClock::tickCount() const
{
    // Wraps about every 49.7 days; unsigned subtraction still gives the right span, as 5 -
    // 4294967290 = 11.
    return static_cast<uint32_t>(static_cast<uint64_t>(monotonicNanoseconds() / 1000000));
}

} // namespace host
