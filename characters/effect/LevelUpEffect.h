// The ring over a character that gains a level: springs from four times its
// size, starts white, rises above the owner's head as it follows it, and
// fades; it ends with its owner.
#pragma once

#include "characters/effect/Effect.h"
#include "engine/object/CObject.h"

class LevelUpEffect final : public Effect {
public:
    static constexpr const char* kImage = "statuseffect00.png";
    static constexpr std::array<float, 4> kFrame{0.0f, 0.0f, 64.0f, 16.0f};
    static constexpr uint32_t kLife = 120;

    // The scale given is replaced by (4, 4, 1).
    LevelUpEffect(Object* ringOwner, const Vector3& at, const Vector3& givenScale, float startAngle);

    bool update() override;
    // As every effect, but with the mask colour.
    void draw() override;

    std::array<float, 4> maskColour{1.0f, 1.0f, 1.0f, 1.0f};
    CObject owner;
    Vector3 offset;  // above the owner's head
};
