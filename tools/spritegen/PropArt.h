// Containers and the apple tree: the pot (type 2), the wooden box (4), the
// gold chest (5) and the platinum chest (8), one entry each; the tree (6)
// with its trunk and crown as entries 0 and 1; and its leaves (7) in three
// looks, each an entry of two steps, without and with fruit.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"

#include <map>
#include <vector>

namespace spritegen {

constexpr int kTreeType = 6;
constexpr int kLeafType = 7;
// Heights the tree sets its leaves at, and where its crown sits.
constexpr float kCrownHeight = 110;

// Entries by block type: 2, 4, 5, 8 one each, 6 two, 7 three.
std::map<int, std::vector<AnimEntry>> drawProps(Atlas& sheet);

} // namespace spritegen
