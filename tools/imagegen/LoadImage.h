// "load00.png" (load list): the loading screen's picture, the game's name,
// in cell "picture". The screen tints it steel blue and blinks it over a
// pale ground, so the letters are dark greys.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class LoadImage {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;
    static constexpr imagekit::Rect kPicture{0, 64, 175, 99};
    static constexpr const char* kName = "QUARNDELVE";

    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
