// Solid terrain: Dirt's sixteen auto-tiling entries and one entry per
// mineral row (stone, sand, clay, the ores, the metal and gem blocks,
// quartz and obsidian), drawn into the block sheet.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"

#include <map>
#include <vector>

namespace spritegen {

constexpr int kDirtType = 3;
constexpr int kFirstMineralType = 32;  // Stone; types 32-77 follow item ids 18-63
constexpr int kLastMineralType = 77;   // Obsidian

// Dirt's entries in entry order. Entry e is drawn for the same-type mask
// dirtMaskOfEntry(e) (1 north, 4 east, 16 south, 64 west hold Dirt); its
// steps are the four quarters, then one edge per side without Dirt in the
// order south, north, west, east.
std::vector<AnimEntry> drawDirt(Atlas& sheet);
int dirtMaskOfEntry(int entry);
int dirtEntryOfMask(int mask);     // -1 for a mask outside the table
int dirtEdgesOfEntry(int entry);   // bits 1 south, 2 north, 4 west, 8 east

// One entry of five steps per mineral type: the quarters, then the front face.
std::map<int, AnimEntry> drawMinerals(Atlas& sheet);

// The look of a mineral type (also used for the block items' icons):
// pixel (x, y) of its 32 x 32 top face or 32 x 64 front face.
imagekit::Rgba mineralTop(int type, int x, int y);
imagekit::Rgba mineralFront(int type, int x, int y);
// Stamps a few of an ore type's specks inside `area` (ore items' chunks).
void stampOreSpecks(imagekit::Canvas& canvas, int type, const imagekit::Rect& area, int count);

} // namespace spritegen
