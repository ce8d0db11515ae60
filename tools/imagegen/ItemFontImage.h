// "itemfont00.png" (common list): the item names the inventory shows, each
// lettered from the item-name table with a space before every inner
// capital, and the four lines of the item information panel. Cells are
// named after the item ("CopperOre") and "line0" to "line3".
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagegen/Lettering.h"

#include <vector>

namespace imagegen {

class ItemFontImage {
public:
    static const std::vector<TextCell>& texts();
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
