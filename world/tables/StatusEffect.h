// The status an attack box carries, as scripts name it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class StatusEffect : uint32_t {
    Normal,
    Poison,
    DeadlyPoison,
    Palsy,
    Burn,
    Freeze,
    Slow,
    Sleep,
    Darkness,
    Confusion,
    Immovable,
    Stun,
    Petrification,
    Evaporate,
    // Stays last, so its number, 14, is also the count of real effects. A new effect goes before
    // it, with its word at the same position in kStatusEffectNames.
    None,
};

inline constexpr uint32_t kStatusEffectCount = static_cast<uint32_t>(StatusEffect::None);

// A missing word would still compile and leave an empty name at the end.
inline constexpr std::array<std::string_view, kStatusEffectCount> kStatusEffectNames = {
    "Normal", "Poison", "DeadlyPoison", "Palsy", "Burn", "Freeze", "Slow",
    "Sleep", "Darkness", "Confusion", "Immovable", "Stun", "Petrification", "Evaporate",
};
