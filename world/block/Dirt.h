// Dirt joins the Dirt around it: which of its sixteen entries it shows
// depends on where Dirt stands north, east, south and west of it, and each
// entry adds an edge on the sides without Dirt, the south one being its
// front face. An edge against solid terrain of another type is left out.
#pragma once

#include "world/block/SolidTerrain.h"

#include <array>
#include <cstdint>

namespace Block {

class Dirt final : public SolidTerrain {
public:
    // Edge bits and their quads' places after the four quarters.
    enum Edge : uint8_t { South = 1, North = 2, West = 4, East = 8 };
    static constexpr uint32_t kQuadCount = 8;
    struct Tiling {
        uint32_t entry;
        uint8_t edges;
    };

    // Sorts just after other objects of the same z.
    Dirt(MassData* blockCell, const Vector3& at);

    // The entry and edges for the Dirt around it.
    void refreshLook() override;
    // The lit quarters, then the edges still set, south, north, west, east.
    void draw() override;

    // The Dirt around a block as 1 north, 4 east, 16 south, 64 west; any
    // other bits are ignored.
    static Tiling tilingOf(uint32_t sameTypeMask);

    // Quarters, then the south, north, west and east edges.
    std::array<Corners, kQuadCount> quads{};
    std::array<TexCoords, kQuadCount> texCoords{};
    uint8_t edges = 0;
};

}  // namespace Block

static_assert(sizeof(Block::Dirt) <= kBlockSlotSize);
