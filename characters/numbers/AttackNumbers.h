// The damage dealt to an enemy (flag 0) or a block (flag 1): springs up from
// a flat line, starts white and takes on its colour, rises over its owner as
// it follows it, and blinks out.
#pragma once

#include "characters/numbers/Numbers.h"

class AttackNumbers : public Numbers {
public:
    static constexpr std::array<float, 4> kEnemyColour{0.55f, 0.98f, 0.6f, 1.0f};
    static constexpr std::array<float, 4> kBlockColour{0.55f, 0.82f, 0.98f, 1.0f};

    AttackNumbers(Object* numberOwner, int64_t value, uint32_t flag);

    bool update() override;
    void draw() override;

    Vector3 offset;  // from the owner's position
};
