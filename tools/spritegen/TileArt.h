// "tile.png" of the tile list: nine 32 x 32 floor variants side by side.
// 0 is the forest floor, 1 the same ground scattered with clover and
// pebbles (the two mix at random, so they share one texture and tile
// seamlessly), 7 the treasure rooms' paving; the others are spare grounds
// in the same style.
#pragma once

#include "tools/spritegen/FixedImage.h"

namespace spritegen {

constexpr int kTileSize = 32;
constexpr int kTileVariants = 9;

FixedImage drawTileImage();

} // namespace spritegen
