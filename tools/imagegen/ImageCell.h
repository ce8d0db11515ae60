// A named rectangle of a generated image: a picture the game's code cuts
// out of it. The generator writes every image's cells to cells/<image>.txt
// so the code's rectangles can be checked against what was drawn.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <string>

namespace imagegen {

struct ImageCell {
    std::string name;
    imagekit::Rect rect;
};

} // namespace imagegen
