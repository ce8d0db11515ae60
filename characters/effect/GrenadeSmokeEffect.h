// One puff of an explosion's smoke: turns, grows by a growth that itself
// changes, slows by its friction along its direction, and fades out.
#pragma once

#include "characters/effect/Effect.h"

class GrenadeSmokeEffect final : public Effect {
public:
    static constexpr const char* kImage = "smoke00.png";
    // The big puffs; one of them, picked by the world's generator.
    static constexpr std::array<std::array<float, 4>, 3> kFrames{{
        {0.0f, 0.0f, 32.0f, 32.0f}, {32.0f, 0.0f, 64.0f, 32.0f}, {64.0f, 0.0f, 96.0f, 32.0f}}};

    GrenadeSmokeEffect(const Vector3& at, const Vector3& startScale, const Vector3& scaleGrowth,
                       const Vector3& growthChange, float puffPitch, float puffYaw, float puffSpeed,
                       float puffFriction, uint32_t lifeFrames, uint32_t fadeFrom, float startAngle, float turn);

    bool update() override;

    float spin;
    Vector3 growth;
    Vector3 change;  // added to the growth each frame
    float pitch;
    float yaw;
    float speed;
    float friction;  // the speed's factor per frame
    uint32_t life;
    uint32_t fadeStart;
};
