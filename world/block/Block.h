// The base of every block: soil, stone, ores, trees and their leaves, pots
// and chests, and plants. A block stands in one map cell and never moves. It
// holds its table row, type, kind and drops, its hit points, the corner light
// of solid terrain and its animation frame, and is registered in its chunk
// for life and in a box of the box registry each frame it is active.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"
#include "world/block/BlockKind.h"
#include "world/tables/BlockRow.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>

class MassData;

namespace Block {

class Block : public Object {
public:
    // Corner order of the light values; top is north, the smaller z.
    enum Corner : uint32_t { TopLeft, TopRight, BottomLeft, BottomRight };

    // Takes its solid flag, hit box, push box, hit points and drop item from
    // the row of its type (none of them without a row) and registers in the
    // chunk under it. The creator links it into its cell.
    Block(MassData* blockCell, const Vector3& at, uint32_t blockType, BlockKind blockKind, int32_t dropTableNumber);
    // Empties its cell, lets the neighbours look again, and ends both
    // registrations.
    ~Block() override;

    // Looks again at the neighbours after one of them went.
    virtual void refreshLook();

    MassData* cell;
    const BlockRow* row = nullptr;  // null for a type without a row
    uint32_t type;
    BlockKind kind;
    int32_t dropTable;  // -1 for none
    bool solid = false;
    // Push box: min x, min z, max x, max z, relative to the position.
    std::array<float, 4> pushBounds{};
    int32_t hitPoints = 0;
    ItemId dropItem = ItemId::None;
    std::array<uint8_t, 4> light{};  // 0-8 per corner, kind 1 only
    uint32_t animStep = 0;
    uint32_t animEntry = 0;
    // How far a struck block is pulled toward white: 0.8 after a hit, lowered
    // by the classes that flash.
    float flash = 0.0f;
    CTask chunkNode;
    CTask boxNode;  // this frame's BoxNode
};

// A slot of the blocks pool of at least the size, at the tail; null when
// none is free.
void* allocate(size_t size);

}  // namespace Block

static_assert(sizeof(Block::Block) <= kBlockSlotSize);
