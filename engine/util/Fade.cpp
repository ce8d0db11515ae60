#include "engine/util/Fade.h"

Fade::Fade(int32_t type, uint32_t duration)
    : type_(type), duration_(duration), value_(type == kRising ? 0.0f : 1.0f)
{
}

Fade::~Fade() = default;

void Fade::update()
{
    if (!active_ || timer_.count() > duration_) {
        return;
    }
    // Share of the fade still to run; a zero duration has nothing left.
    const float remaining = duration_ == 0
        ? 0.0f
        : static_cast<float>(duration_ - timer_.count()) / static_cast<float>(duration_);
    value_ = type_ == kRising ? 1.0f - remaining : remaining;
    timer_.advance();
}
