// One cell of the world map: where it is, its eight neighbours, the two cover
// counters that darken what stands under a block, and links to the floor
// tile and the block standing in it. The tile and block live in the world's
// pools; the cell only points at them.
#pragma once

#include "engine/util/Vector3.h"

#include <array>
#include <cstdint>

namespace Block {
class Block;
}
namespace Tile {
class Tile;
}

class MassData {
public:
    // Neighbour slots: north first, then clockwise.
    enum Neighbour : uint32_t { North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest, kNeighbourCount };

    MassData() = default;
    MassData(const MassData&) = delete;
    MassData& operator=(const MassData&) = delete;
    virtual ~MassData();

    // Asks the blocks of the eight neighbours, north first and clockwise, to
    // look again at their surroundings; cells without a block are skipped.
    // Called when this cell's block goes.
    void notifyNeighbours() const;

    // Back to an empty cell: counters, tile and block cleared.
    void clearContents();

    // Seam: the block base, a later layer, installs how a block refreshes its
    // look; until then notifyNeighbours only walks the neighbours.
    using LookRefresh = void (*)(Block::Block& block);
    static void install(LookRefresh refresh);
    static LookRefresh installed();

    uint32_t index = 0;
    uint32_t column = 0;
    uint32_t row = 0;
    Vector3 centre{0.0f, 0.0f, 0.0f};
    std::array<MassData*, kNeighbourCount> neighbours{};  // null beyond the edge
    // Solid terrain and trees in this cell or one of the two cells north of it.
    uint32_t coverCount = 0;
    // Solid terrain in one of the two cells north of it.
    uint32_t coverAboveCount = 0;
    uint32_t tileVariant = 0;
    Tile::Tile* tile = nullptr;
    uint32_t blockType = 0;  // 0: no block
    Block::Block* block = nullptr;
};
