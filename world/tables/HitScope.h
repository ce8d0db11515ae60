// Which targets an attack box reaches, as scripts name it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class HitScope : uint32_t {
    Ground,  // "G": targets on the ground
    Air,     // "A": targets in the air
    Both,    // "GA"
    None,
};

inline constexpr uint32_t kHitScopeCount = static_cast<uint32_t>(HitScope::None);

inline constexpr std::array<std::string_view, kHitScopeCount> kHitScopeNames = {"G", "A", "GA"};
