// The behaviour group of a block, stored in every block. No block has kind 3.
#pragma once

#include <cstdint>

enum class BlockKind : uint32_t {
    None = 0,
    Solid = 1,      // solid terrain: lit, pushes objects out, auto-tiled or front-faced
    Container = 2,  // pots, chests and the apple tree
    Leaf = 4,       // the apple tree's leaves
    Plant = 5,      // grass, flowers, seedlings, the golden mushroom
};
