// A triangle-wave alpha over a period of frames. Continuous: rises from 0 to
// 1 over the first period, then swings between 1 - factor and 1 every 2
// periods. One-shot: one excursion (1 - factor up to 1 and back), or with
// the long flag 1 down to 1 - factor and back, then it stops.
#pragma once

#include <cstdint>

class Blink {
public:
    explicit Blink(uint32_t period = 0, float factor = 1.0f);
    Blink(const Blink&) = default;
    Blink& operator=(const Blink&) = default;
    virtual ~Blink();

    // One frame, when active. A period of 0 shows alpha 1 and a one-shot
    // blink of period 0 ends at once.
    void update();
    // Back to the start of an excursion: count = period with the long flag, else 0.
    void reset();

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    uint32_t count() const { return count_; }
    void setCount(uint32_t count) { count_ = count; }
    uint32_t period() const { return period_; }
    float factor() const { return factor_; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool isOneShot() const { return oneShot_; }
    void setOneShot(bool oneShot) { oneShot_ = oneShot; }
    bool isLong() const { return long_; }
    void setLong(bool longBlink) { long_ = longBlink; }

private:
    uint32_t count_ = 0;
    uint32_t period_;
    float alpha_ = 0.0f;
    float factor_;
    bool active_ = false;
    bool oneShot_ = false;
    bool long_ = false;
};
