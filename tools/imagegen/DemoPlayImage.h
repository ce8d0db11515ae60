// "demoplay00.png" (the demo-play list): nothing in the game draws from this
// list yet, but start-up fails on an empty list, so it holds one 16 x 16
// picture, a play mark.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class DemoPlayImage {
public:
    static constexpr int kSize = 16;
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
