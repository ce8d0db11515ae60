// One flash of an explosion: turns, grows, drifts along its direction and
// fades out over the second part of its life, drawn additively.
#pragma once

#include "characters/effect/Effect.h"

class GrenadeExplosionEffect final : public Effect {
public:
    static constexpr const char* kImage = "explosioneffect00.png";
    // One of them, picked by the world's generator.
    static constexpr std::array<std::array<float, 4>, 3> kFrames{{
        {0.0f, 0.0f, 32.0f, 32.0f}, {32.0f, 0.0f, 64.0f, 32.0f}, {64.0f, 0.0f, 96.0f, 32.0f}}};

    GrenadeExplosionEffect(const Vector3& at, const Vector3& startScale, const Vector3& scaleGrowth, float flashYaw,
                           float flashPitch, float flashSpeed, uint32_t lifeFrames, uint32_t fadeFrom,
                           float startAngle, float turn);

    bool update() override;

    float spin;  // degrees per frame
    Vector3 growth;
    float pitch;
    float yaw;
    float speed;
    uint32_t life;
    uint32_t fadeStart;
};
