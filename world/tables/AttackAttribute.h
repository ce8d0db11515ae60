// The element of a blow, as scripts name it. Silence hides the hit's number,
// flash, spark and sound.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class AttackAttribute : uint32_t {
    Normal,
    Cutup,
    Fire,
    Electricity,
    Ice,
    Poison,
    Plasma,
    Silence,
    None,
};

inline constexpr uint32_t kAttackAttributeCount = static_cast<uint32_t>(AttackAttribute::None);

inline constexpr std::array<std::string_view, kAttackAttributeCount> kAttackAttributeNames = {
    "Normal", "Cutup", "Fire", "Electricity", "Ice", "Poison", "Plasma", "Silence",
};
