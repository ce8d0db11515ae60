// The 71 item icons: one 16 x 16 picture per item id 1-71, which is both
// the item's sprite in the world and its icon in the bag (drawn there at
// twice the size). Fruits, soils and stones, ore chunks with their specks,
// small cubes of the blocks, ingots, wood, seeds and gems.
#pragma once

#include "tools/imagekit/Canvas.h"
#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"

#include <map>

namespace spritegen {

constexpr int kIconSize = 16;
// The icon's bottom rows rest on the ground at the item's position.
constexpr float kIconOffsetX = 8, kIconOffsetY = 14;

imagekit::Canvas drawItemIcon(int id);
// One entry of one frame per item id 1-71.
std::map<int, AnimEntry> drawItems(Atlas& sheet);

} // namespace spritegen
