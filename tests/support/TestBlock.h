// A block for world tests until the block classes exist: an object of the
// blocks pool standing in one map cell, registered in its chunk for life (so
// the active range's passes find it), drawing one 32 x 32 textured quad with
// its own colour and mask, standing in for the cell's block type. Its
// creator links it into the cell, as the world generator does a block.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/task/TaskList.h"
#include "world/ObjectPools.h"

#include <array>
#include <cstdint>

class MassData;

class TestBlock final : public Object {
public:
    TestBlock(MassData& blockCell, uint32_t blockType, const std::array<float, 4>& blockColour);
    // Ends the registration, and the cell's type when it is still this block's.
    ~TestBlock() override;

    // False (the pass deletes it) once told to break.
    bool update() override;
    void draw() override;

    MassData* cell;
    uint32_t type;
    std::array<float, 4> colour;
    std::array<float, 4> mask{0.0f, 0.0f, 0.0f, 0.0f};
    // The whole of slice 0.
    std::array<float, 12> texCoords{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    bool breakNow = false;
    uint32_t updates = 0;
    CTask chunkNode;
};

static_assert(sizeof(TestBlock) <= kBlockSlotSize);
