// One row of block.txt: what every block of one BlockType starts with.
#pragma once

#include "world/tables/AnimatedRow.h"
#include "world/tables/ItemId.h"

#include <cstdint>
#include <string>

struct BlockRow : AnimatedRow {
    uint32_t index = 0;
    std::string name;
    bool solid = false;
    // Frame size and drawing offset are multiplied by it.
    float spriteScale = 1.0f;
    // Vertical offset of the shadow in source pixels, times spriteScale.
    float shadowOffset = 0.0f;
    // Relative to the position: min x, min z, max x, max z, min y, max y.
    float hitBox[6] = {};
    // The push-out rectangle: min x, min z, max x, max z.
    float pushBox[4] = {};
    int32_t hitPoints = 0;
    // Copied into every block; nothing reads it.
    int32_t extra = 0;
    // Dropped by a broken block that has no drop table.
    ItemId dropItem = ItemId::None;
};
