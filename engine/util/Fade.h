// A linear fade over a number of frames: type 1 rises from 0 to 1, any other
// type falls from 1 to 0. Inactive until the owner starts it.
#pragma once

#include "engine/util/LimitTimer.h"

#include <cstdint>

class Fade {
public:
    static constexpr int32_t kRising = 1;
    static constexpr int32_t kFalling = 0;

    Fade(int32_t type, uint32_t duration);
    Fade(const Fade&) = default;
    Fade& operator=(const Fade&) = default;
    virtual ~Fade();

    void start() { active_ = true; }
    bool isActive() const { return active_; }
    // One frame. A fade of duration 0 jumps to its end value on its first update.
    void update();

    float value() const { return value_; }
    // Updates run since the start: past the duration, the fade has ended.
    uint32_t frames() const { return timer_.count(); }
    int32_t type() const { return type_; }
    uint32_t duration() const { return duration_; }

private:
    int32_t type_;
    bool active_ = false;
    LimitTimer timer_;
    uint32_t duration_;
    float value_;
};
