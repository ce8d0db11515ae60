// A small exhaust puff a missile leaves behind: it stays where it was made,
// turns, grows and fades.
#pragma once

#include "characters/effect/Effect.h"

class ShotMissileSmoke final : public Effect {
public:
    static constexpr const char* kImage = "smoke00.png";
    // The small puffs; one of them, picked by the world's generator.
    static constexpr std::array<std::array<float, 4>, 3> kFrames{{
        {0.0f, 32.0f, 16.0f, 48.0f}, {16.0f, 32.0f, 32.0f, 48.0f}, {0.0f, 48.0f, 16.0f, 64.0f}}};
    static constexpr uint32_t kLife = 50;
    static constexpr uint32_t kFadeStart = 20;

    ShotMissileSmoke(const Vector3& at, const Vector3& startScale, const Vector3& scaleGrowth, float startAngle,
                     float turn);

    bool update() override;

    float spin;
    Vector3 growth;
    uint32_t life = kLife;
    uint32_t fadeStart = kFadeStart;
};
