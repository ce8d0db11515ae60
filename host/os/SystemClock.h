// The real clock: CLOCK_MONOTONIC in nanoseconds.
#pragma once

#include "host/os/Clock.h"

namespace host {

class SystemClock final : public Clock {
public:
    bool performanceFrequency(int64_t& frequency) const override;
    bool performanceCounter(int64_t& counter) const override;
    uint32_t tickCount() const override;
};

} // namespace host
