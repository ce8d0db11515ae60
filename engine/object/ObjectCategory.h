// The object pools of the world, by index. The same numbers pick an object's
// lists in the spatial registries and go into the key of a hit.
#pragma once

#include <cstdint>

enum class ObjectCategory : uint32_t {
    Players = 0,
    Enemies = 1,
    Blocks = 2,
    Particles = 3,
    Effects = 4,
    Items = 5,
    Bullets = 6,
    Collisions = 7,  // attack and collision boxes
    Numbers = 8,     // floating numbers
    Tiles = 9,       // floor tiles
    None = 10,       // in no registry list
};

inline constexpr uint32_t kObjectCategoryCount = 10;

// The list index of a category, or kObjectCategoryCount for None and anything
// out of range.
constexpr uint32_t categoryIndex(ObjectCategory category)
{
    const auto i = static_cast<uint32_t>(category);
    return i < kObjectCategoryCount ? i : kObjectCategoryCount;
}
