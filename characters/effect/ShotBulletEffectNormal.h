// The muzzle flash of a shot, drawn additively for four frames.
#pragma once

#include "characters/effect/Effect.h"

class ShotBulletEffectNormal final : public Effect {
public:
    static constexpr const char* kImage = "bulleteffect00.png";
    static constexpr std::array<float, 4> kFrame{0.0f, 0.0f, 32.0f, 32.0f};
    static constexpr uint32_t kLife = 5;  // drawn on updates 1 to 4

    explicit ShotBulletEffectNormal(const Vector3& at);

    bool update() override;
};
