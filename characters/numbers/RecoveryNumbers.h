// HP, MP or experience gained (or lost) by using an item: a signed number
// that rises where it was made and blinks out earlier than a damage number.
#pragma once

#include "characters/numbers/Numbers.h"

class RecoveryNumbers final : public Numbers {
public:
    enum Type : uint32_t { Hp, Mp, Experience };
    static constexpr std::array<float, 4> kHpColour{0.98f, 0.65f, 0.75f, 1.0f};
    static constexpr std::array<float, 4> kMpColour{0.65f, 0.98f, 0.98f, 1.0f};
    static constexpr std::array<float, 4> kExperienceColour{0.98f, 0.98f, 0.65f, 1.0f};
    static constexpr std::array<float, 4> kLossColour{0.98f, 0.55f, 0.98f, 1.0f};

    // Any type other than MP and experience counts as HP.
    RecoveryNumbers(Object* numberOwner, int64_t value, uint32_t recoveryType);

    bool update() override;
    void draw() override;

    Vector3 offset;
    uint32_t type;
};
