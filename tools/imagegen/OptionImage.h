// "option00.png" (scene common list): every picture of the option pages.
// Words sit in cells by role ("label", "heading", "value", "number"
// groups, each group at one letter size); icons, key caps, the volume bar,
// knob and arrows are drawn beside them. All of it shows over the title's
// dark shade, so it is drawn light.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagegen/Lettering.h"

#include <vector>

namespace imagegen {

class OptionImage {
public:
    static const std::vector<TextCell>& texts();
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
