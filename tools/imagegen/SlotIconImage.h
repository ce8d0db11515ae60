// "sloticon00.png" (common list): the three 16 x 16 icons of the inventory
// screen, drawn at 32 x 32 there: the discard cell's bin, the bag page's
// tab and the crafting page's tab.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class SlotIconImage {
public:
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
