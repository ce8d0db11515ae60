// "title03.png" (title list): the two other foreground frames of the
// title, "frameC" and "frameD"; the title shows B, C, D, C in turn.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class TitleFramesImage {
public:
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
