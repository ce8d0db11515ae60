// An apple tree: a trunk and a crown standing in one cell, covering it and
// the two cells south of it, with up to twelve leaves at crown height in the
// cells around it. While it stands, a leaf grows back every 7200 frames
// after the last one fell; when it breaks it gives four pieces of wood, and
// its leaves fall at their next update.
#pragma once

#include "world/block/Block.h"
#include "world/block/BlockParts.h"

#include <array>
#include <cstdint>

namespace Block {

class AppleTree final : public Block {
public:
    static constexpr uint32_t kSpotCount = 12;
    static constexpr uint32_t kRegrowthPeriod = 7200;
    static constexpr float kNearHeight = 112.0f;  // spots 0-3
    static constexpr float kFarHeight = 96.0f;    // spots 4-11
    static constexpr uint32_t kWoodCount = 4;
    static constexpr float kWoodSpacing = 32.0f;

    // Places its leaves: each near spot, then the spot beyond it, north,
    // east, south, west; then the four diagonals.
    AppleTree(MassData* blockCell, const Vector3& at);
    // Takes its cover back.
    ~AppleTree() override;

    bool update() override;
    void draw() override;
    // The standard rule with the blow's own sound.
    void onAttacked(AttackCollision& attack) override;

    // A leaf at the spot in the cell, at the height: false for a missing
    // cell, a spot past 11 or a cell that holds a block. True once it is
    // tried, also when the pool had no room (then no leaf exists and the
    // cell stays empty).
    bool placeLeaf(MassData* leafCell, uint32_t spot, float height);
    // One leaf in the first free spot of the regrowth order: the near
    // spots, the diagonals, then the far spots.
    void regrowLeaf();
    // The cell of a spot (north, east, south, west, two north, north-east,
    // two east, south-east, two south, south-west, two west, north-west);
    // null beyond the map.
    MassData* spotCell(uint32_t spot) const;
    static float spotHeight(uint32_t spot) { return spot < 4 ? kNearHeight : kFarHeight; }

    Corners trunkQuad{};
    Corners crownQuad{};
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    TexCoords trunkTexCoords{};
    TexCoords crownTexCoords{};
    Colour mask{1.0f, 1.0f, 1.0f, 0.0f};  // the flash in alpha
    Corners hitBoxQuad{};
    // Counts the frames to the next new leaf; a fallen leaf restarts it.
    uint32_t regrowth = 0;
    MassData* southCell = nullptr;
    MassData* farSouthCell = nullptr;
};

}  // namespace Block

static_assert(sizeof(Block::AppleTree) <= kBlockSlotSize);
