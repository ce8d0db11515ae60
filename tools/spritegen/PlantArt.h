// Plants: grass (type 1), the golden mushroom (9), the sixteen seedlings
// (10-25), each bearing its fruit, and the six flowers (26-31). A plant is
// one entry of 120 steps over a few swaying frames (the mushroom stands
// still: one frame, one step).
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"

#include <map>

namespace spritegen {

constexpr int kPlantSteps = 120;
constexpr int kMushroomType = 9;

// Entries by block type.
std::map<int, AnimEntry> drawPlants(Atlas& sheet);

} // namespace spritegen
