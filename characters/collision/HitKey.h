// The key of one hit in the world's hit history: who struck whom with which
// hit group. All boxes of one owner with the same hit group share a key per
// target, so a blow strikes each target once however many boxes overlap it.
//
//   bits 56-63  low 8 bits of the hit group
//   bits 48-55  zero
//   bits 40-47  target's object category
//   bits 32-39  owner's object category
//   bits 16-31  target's pool slot
//   bits  0-15  owner's pool slot
#pragma once

#include <cstdint>

using HitKey = uint64_t;

constexpr HitKey makeHitKey(uint16_t hitGroup, uint32_t ownerCategory, uint16_t ownerSlot, uint32_t targetCategory,
                            uint16_t targetSlot)
{
    return (static_cast<HitKey>(hitGroup & 0xFFu) << 56) | (static_cast<HitKey>(targetCategory & 0xFFu) << 40) |
           (static_cast<HitKey>(ownerCategory & 0xFFu) << 32) | (static_cast<HitKey>(targetSlot) << 16) |
           static_cast<HitKey>(ownerSlot);
}
