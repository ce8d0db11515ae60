// A task that moves: position, angle, scale, velocity and a frame counter,
// and one frame of logic per update pass. The base of every world object and
// of the scenes' animated pieces.
#pragma once

#include "engine/task/Task.h"
#include "engine/util/Vector3.h"

#include <cstdint>

class Mover : public Task {
public:
    ~Mover() override = default;

    // One frame of logic; false asks the pass to delete the object.
    virtual bool update();
    virtual void emptyHook();

    Vector3 position{0.0f, 0.0f, 0.0f};  // x right, y height, z down the screen
    float angle = 0.0f;                   // degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};  // per-frame displacement
    uint32_t frameCounter = 0;            // frames lived, advanced by subclasses

protected:
    Mover() = default;
    Mover(const Vector3& startPosition, const Vector3& startScale, const Vector3& startVelocity, float startAngle);
};
