// The spark where a blow lands: grows from half size and fades over its last
// three frames, drawn additively.
#pragma once

#include "characters/effect/Effect.h"

class HitEffectNormal final : public Effect {
public:
    static constexpr const char* kImage = "hiteffect01.png";
    static constexpr std::array<float, 4> kFrame{0.0f, 0.0f, 32.0f, 32.0f};
    static constexpr uint32_t kLife = 10;  // drawn on updates 1 to 9

    explicit HitEffectNormal(const Vector3& at);

    bool update() override;
};
