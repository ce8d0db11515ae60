// Where block sprites sit around a block's position (the centre of its
// cell). Solid terrain stands 64 units tall: its top face is drawn 64
// pixels up the screen, above the two cells north of it, and its front face
// hangs from the top face down to the cell's southern edge. The top face is
// four 16 x 16 quarters, each lit by its own corner.
#pragma once

namespace spritegen {

constexpr int kCell = 32;
constexpr int kTerrainHeight = 64;

// Drawing offsets (the pixel of the frame that lands on the position).
struct Offset {
    float x, y;
};
// Quarters in the order top-left, top-right, bottom-left, bottom-right.
constexpr Offset kQuarterOffsets[4] = {{16, 80}, {0, 80}, {16, 64}, {0, 64}};
constexpr Offset kFrontOffset{16, 48};   // 32 x 64, from the top face down to the cell's edge
constexpr Offset kNorthEdgeOffset{16, 81};  // 32 x 1, just above the top face
constexpr Offset kWestEdgeOffset{17, 81};   // 1 x 97, just west of the faces
constexpr Offset kEastEdgeOffset{-16, 81};  // 1 x 97, just east of them
constexpr int kSideEdgeLength = 97;

// Standing sprites (plants, containers, trunks) touch the ground this many
// pixels below the position, so they stand in the middle of their cell.
constexpr int kStandDrop = 4;

} // namespace spritegen
