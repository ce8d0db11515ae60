// A plain block for tests of the world's passes: a block of the blocks pool
// standing in one map cell, of any type and no kind, drawing one 32 x 32
// textured quad with its own colour and mask. It keeps count of its updates
// and breaks when told. Its creator links it into the cell, as the world
// generator does a block.
#pragma once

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
