// The damage the player takes: an attack number in red.
#pragma once

#include "characters/numbers/AttackNumbers.h"

class DamageNumbers final : public AttackNumbers {
public:
    static constexpr std::array<float, 4> kColour{0.98f, 0.35f, 0.4f, 1.0f};

    DamageNumbers(Object* numberOwner, int64_t value);
};
