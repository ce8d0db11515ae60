// "title00.png" (title list): the backdrop "backdropA" and the first
// foreground frame "frameB" of the title, the three clouds "cloud0"-
// "cloud2", and the strips along the bottom: "mark" (the corner emblem),
// "prompt", "line" (the motto in the bottom-left corner) and "banner" (the
// game's name), each 8 pixels high and shown several times its size.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagegen/Lettering.h"

#include <vector>

namespace imagegen {

class TitleBackdropImage {
public:
    static const std::vector<TextCell>& texts();
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
