// The clocks the game reads: a high-resolution counter and a millisecond tick
// count. An interface so tests can drive time by hand.
#pragma once

#include <cstdint>

namespace host {

class Clock {
public:
    virtual ~Clock() = default;

    // Counts per second of performanceCounter; false when there is no counter.
    virtual bool performanceFrequency(int64_t& frequency) const = 0;
    virtual bool performanceCounter(int64_t& counter) const = 0;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t tickCount() const = 0;

    // The process-wide clock; SystemClock unless a test installed another.
    static Clock& current();
    static void install(Clock* clock);  // null restores the system clock
};

} // namespace host
