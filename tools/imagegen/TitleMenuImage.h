// "title01.png" (title list): the title menu over its dark shade, cells
// "heading", "rowStart", "rowOptions", "rowQuit", and "optionsHeading",
// the heading shown above the option pages.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagegen/Lettering.h"

#include <vector>

namespace imagegen {

class TitleMenuImage {
public:
    static const std::vector<TextCell>& texts();
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
