// A frame counter that stops at 0xFFFFFFFF instead of wrapping. Owners that
// time a span set the mark to the count and compare count - mark with the
// limit.
#pragma once

#include <cstdint>

class LimitTimer {
public:
    LimitTimer() = default;
    LimitTimer(const LimitTimer&) = default;
    LimitTimer& operator=(const LimitTimer&) = default;
    virtual ~LimitTimer();

    void advance()
    {
        if (count_ != UINT32_MAX) {
            ++count_;
        }
    }
    // Count, mark and limit back to 0.
    void reset()
    {
        count_ = 0;
        mark_ = 0;
        limit_ = 0;
    }

    uint32_t count() const { return count_; }
    void setCount(uint32_t count) { count_ = count; }
    uint32_t mark() const { return mark_; }
    void setMark(uint32_t mark) { mark_ = mark; }
    uint32_t limit() const { return limit_; }
    void setLimit(uint32_t limit) { limit_ = limit; }

private:
    uint32_t count_ = 0;
    uint32_t mark_ = 0;
    uint32_t limit_ = 0;
};
