// A decelerating move from a start point to an end point over 8 steps: fast
// at first, arriving with zero speed (the inventory's held icon).
#pragma once

#include "engine/util/Vector3.h"

#include <cstdint>

class ParabolaMove {
public:
    ParabolaMove() = default;
    ParabolaMove(const ParabolaMove&) = default;
    ParabolaMove& operator=(const ParabolaMove&) = default;
    virtual ~ParabolaMove();

    void start(const Vector3& from, const Vector3& to);
    // A new end point, starting from where the move is now.
    void retarget(const Vector3& to);
    // One frame: with t the counter before it advances, while t is at most
    // the step count the point is start - (velocity t - deceleration t^2 / 2).
    void step();

    const Vector3& position() const { return current_; }
    void setPosition(const Vector3& point) { current_ = point; }
    uint32_t counter() const { return counter_; }
    uint32_t frames() const { return frames_; }
    const Vector3& startPoint() const { return start_; }
    const Vector3& endPoint() const { return end_; }
    const Vector3& velocity() const { return velocity_; }
    const Vector3& deceleration() const { return deceleration_; }

private:
    uint32_t counter_ = 0;
    uint32_t frames_ = 8;
    Vector3 start_{0.0f, 0.0f, 0.0f};
    Vector3 end_{0.0f, 0.0f, 0.0f};
    Vector3 delta_{0.0f, 0.0f, 0.0f};
    Vector3 velocity_{0.0f, 0.0f, 0.0f};
    Vector3 deceleration_{0.0f, 0.0f, 0.0f};
    Vector3 current_{0.0f, 0.0f, 0.0f};
};
