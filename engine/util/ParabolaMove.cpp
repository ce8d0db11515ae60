/*
 * Works out the motion once in start() and evaluates it from the counter in step(), so rounding
 * does not build up from frame to frame. start() leaves the current position alone until the first
 * step() writes it.
 */
#include "engine/util/ParabolaMove.h"

ParabolaMove::~ParabolaMove() = default;

void ParabolaMove::start(const Vector3& from, const Vector3& to)
{
    start_ = from;
    end_ = to;
    subtractVector3(delta_, start_, end_);
    const auto frames = static_cast<float>(frames_);
    const auto over = [](const Vector3& v, float divisor) {
        return Vector3{v.x / divisor, v.y / divisor, v.z / divisor};
    };
    Vector3 twiceDelta{};
    scaleVector3(twiceDelta, delta_, 2.0f);
    // With d = start - end and n frames, the velocity is 2d/n and the deceleration 2d/n^2. For d =
    // 80 and n = 8 that is 20 and 2.5, and at t = 8 the distance covered is 160 - 80 = 80, exactly
    // d.
    velocity_ = over(twiceDelta, frames);
    deceleration_ = over(twiceDelta, frames * frames);
    counter_ = 0;
}

void ParabolaMove::retarget(const Vector3& to)
{
    const Vector3 from = current_;
    start(from, to);
}

void ParabolaMove::step()
{
    const uint32_t t = counter_;
    if (counter_ != UINT32_MAX) {
        ++counter_;
    }
    // t = 0 shows the start point and t = frames_ the end point; later calls leave the position as
    // it is.
    if (t > frames_) {
        return;
    }
    const auto tf = static_cast<float>(t);
    const auto along = [tf](float start, float velocity, float deceleration) {
        return start - (velocity * tf - deceleration * 0.5f * (tf * tf));
    };
    current_ = Vector3{along(start_.x, velocity_.x, deceleration_.x),
                       along(start_.y, velocity_.y, deceleration_.y),
                       along(start_.z, velocity_.z, deceleration_.z)};
}
