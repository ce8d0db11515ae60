// The shape of the world's object pools, by ObjectCategory: the slot size
// and the slot count of each TaskList. A slot size is the design's, raised
// by hand when a class placed in the pool needs more; every such class
// static_asserts in its own file that it fits.
#pragma once

#include "engine/object/ObjectCategory.h"

#include <array>
#include <cstdint>

inline constexpr uint32_t kPlayerSlotSize = 1024;
inline constexpr uint32_t kEnemySlotSize = 1024;
inline constexpr uint32_t kBlockSlotSize = 1500;
inline constexpr uint32_t kParticleSlotSize = 1024;
inline constexpr uint32_t kEffectSlotSize = 1024;
inline constexpr uint32_t kItemSlotSize = 1024;
inline constexpr uint32_t kBulletSlotSize = 1024;
inline constexpr uint32_t kCollisionSlotSize = 1024;
inline constexpr uint32_t kNumberSlotSize = 1024;
inline constexpr uint32_t kTileSlotSize = 1024;

struct PoolShape {
    uint32_t slotSize;
    uint32_t slotCount;
};

// The block and tile pools hold more slots than the map has cells.
inline constexpr std::array<PoolShape, kObjectCategoryCount> kObjectPools = {{
    {kPlayerSlotSize, 16},
    {kEnemySlotSize, 4096},
    {kBlockSlotSize, 52768},
    {kParticleSlotSize, 512},
    {kEffectSlotSize, 512},
    {kItemSlotSize, 4096},
    {kBulletSlotSize, 4096},
    {kCollisionSlotSize, 4096},
    {kNumberSlotSize, 4096},
    {kTileSlotSize, 52768},
}};
