// The floor tile of one map cell: a 32 x 32 textured quad on the ground in
// draw layer 0, under everything else, darkened while a block covers its
// cell. Only the tiles of the active chunk range are updated and drawn.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"

#include <array>
#include <cstdint>

class MassData;

namespace Tile {

class Tile final : public Object {
public:
    static constexpr const char* kList = "data/game/image/entity/tile/tile.list";
    static constexpr const char* kImage = "tile.png";
    static constexpr float kSize = 32.0f;

    // At the position (the cell's centre) in variant 0-8, registered in the
    // chunk registry. Without "tile.png" in its list the quad stays
    // degenerate. The creator links the tile into its cell.
    Tile(MassData* tileCell, const Vector3& at, uint32_t tileVariant);
    // Ends the registration, and the cell's link when it is to this tile.
    ~Tile() override;

    // Counts the frame; a tile never goes by itself.
    bool update() override;
    // The quad into the layer's batch, darker while the cell is covered.
    void draw() override;

    MassData* cell;
    uint32_t variant;
    CTask chunkNode;
    std::array<Vector3, 4> corners{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> texCoords{};
};

static_assert(sizeof(Tile) <= kTileSlotSize);

// The floor tiles' pass of a frame: the tiles of the active range are
// collected, updated and registered for drawing in layer 0.
void rebuildDrawList();

}  // namespace Tile
