// One image with its animation, as the tables store it: frame rectangles
// in the object list's images with their drawing offsets, and the frame
// sequence played one step per animation step. The art code fills these
// while it draws, and the table writer prints them, so a rectangle in a
// table is always the one drawn.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

struct Frame {
    std::string image;   // file name in object.list
    imagekit::Rect rect;
    // The pixel of the rectangle, from its top-left, that lands on the
    // object's position.
    float offsetX = 0;
    float offsetY = 0;
};

struct AnimEntry {
    std::string action;  // character rows: the action's name; empty for blocks and items
    bool directional = false;  // frames grouped by direction, direction 0's first
    std::vector<Frame> frames;  // all in one image
    std::vector<uint32_t> sequence;

    const std::string& image() const { return frames.front().image; }
};

// The images of one table row, and its shadow offset worked out from them.
struct RowArt {
    std::vector<AnimEntry> entries;
    float shadowOffset = 0;
    int directionGroups = 0;  // character rows: 8, or 4 for a four-direction row
};

} // namespace spritegen
