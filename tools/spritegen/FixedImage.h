// An image the code cuts at fixed rectangles (bullets, smoke, effects,
// digits, floor tiles): the picture and the named cells it was drawn in.
// The generator writes the cells beside the data for the tests to check.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <string>
#include <vector>

namespace spritegen {

struct NamedCell {
    std::string name;
    imagekit::Rect rect;
};

struct FixedImage {
    std::string name;  // file name in its list
    imagekit::Canvas canvas;
    std::vector<NamedCell> cells;
};

} // namespace spritegen
