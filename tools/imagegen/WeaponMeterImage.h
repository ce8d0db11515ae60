// "weaponmeter00.png" (common list): the weapon meter's parts. Cells:
// "digit0"-"digit9" (the magazine count), "cartridgeRow0", "cartridgeRow1"
// (rows 1 and 2 share it), "cartridgeRow3"-"cartridgeRow5" (what fills the
// magazine column), "frame", "magazine" (drawn turned upright),
// "pictureRow0"-"pictureRow5" (the weapons, as on the ring) and "empty".
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class WeaponMeterImage {
public:
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
