// What a character kind spends on its skills, as character.txt names it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class ResourceType : uint32_t {
    Mana,
    Skill,
    Energy,
    None,
};

inline constexpr uint32_t kResourceTypeCount = static_cast<uint32_t>(ResourceType::None);

inline constexpr std::array<std::string_view, kResourceTypeCount> kResourceTypeNames = {"Mana", "Skill", "Energy"};
