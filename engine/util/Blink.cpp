#include "engine/util/Blink.h"

Blink::Blink(uint32_t period, float factor) : period_(period), factor_(factor)
{
}

Blink::~Blink() = default;

void Blink::reset()
{
    count_ = long_ ? period_ : 0;
}

void Blink::update()
{
    if (!active_) {
        return;
    }
    if (period_ == 0) {
        // Nothing to swing over: fully shown, and a one-shot has nothing to run.
        alpha_ = 1.0f;
        if (oneShot_) {
            active_ = false;
        }
        return;
    }
    // 64-bit so that twice or three times a large period cannot wrap.
    const uint64_t p = period_;
    const uint64_t c = count_;
    const uint64_t m = c % (2 * p);
    const uint64_t d = m > p ? m - p : p - m;
    const auto pf = static_cast<float>(p);
    const auto df = static_cast<float>(d);
    if (oneShot_) {
        alpha_ = (pf - df * factor_) / pf;
        if (c == (long_ ? 3 * p : 2 * p)) {
            active_ = false;
            return;
        }
    } else {
        const float x = c >= p ? df * factor_ : df;
        alpha_ = (pf - x) / pf;
    }
    if (count_ != UINT32_MAX) {
        ++count_;
    }
}
