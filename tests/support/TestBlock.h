// A plain block for world tests: a block of the type's row in one map cell,
// of no behaviour group (unlit, never a plant), drawing one 32 x 32 textured
// quad with its own colour and mask, standing in for the cell's block type.
// Its creator links it into the cell, as the world generator does a block.
#pragma once

#include "engine/task/TaskList.h"
#include "world/ObjectPools.h"
#include "world/block/Block.h"

#include <array>
#include <cstdint>

class MassData;

class TestBlock final : public Block::Block {
public:
    TestBlock(MassData& blockCell, uint32_t blockType, const std::array<float, 4>& blockColour);

    // False (the pass deletes it) once told to break.
    bool update() override;
    void draw() override;

    std::array<float, 4> colour;
    std::array<float, 4> mask{0.0f, 0.0f, 0.0f, 0.0f};
    // The whole of slice 0.
    std::array<float, 12> texCoords{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    bool breakNow = false;
    uint32_t updates = 0;
};

static_assert(sizeof(TestBlock) <= kBlockSlotSize);
