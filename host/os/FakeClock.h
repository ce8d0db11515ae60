// A clock that moves only when a test says so.
#pragma once

#include "host/os/Clock.h"

namespace host {

// The counter and the ticks are independent: advancing one leaves the other still, so a test of
// code that reads both must move both.
class FakeClock final : public Clock {
public:
    bool performanceFrequency(int64_t& frequency) const override
    {
        frequency = frequency_;
        return hasCounter_;
    }
    bool performanceCounter(int64_t& counter) const override
    {
        counter = counter_;
        // The stored value is written even when the result is false.
        return hasCounter_;
    }
    uint32_t tickCount() const override { return ticks_; }

    void setHasCounter(bool has) { hasCounter_ = has; }
    void setFrequency(int64_t frequency) { frequency_ = frequency; }
    void setCounter(int64_t counter) { counter_ = counter; }
    void advanceCounter(int64_t counts) { counter_ += counts; }
    void setTicks(uint32_t ticks) { ticks_ = ticks; }
    // Unsigned, so it wraps as a real tick count does: 0xFFFFFFFF advanced by 2 gives 1.
    void advanceTicks(uint32_t ms) { ticks_ += ms; }

private:
    bool hasCounter_ = true;
    int64_t frequency_ = 1000000000;
    int64_t counter_ = 0;
    uint32_t ticks_ = 0;
};

} // namespace host
