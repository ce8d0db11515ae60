// "weaponmenu00.png" (common list): the weapon ring's 24 x 24 icons, cells
// "ringRow<d>" by ring direction d (the weapon code), and the two marks of
// the aimed weapon, drawn white because the game tints them: "groundMark"
// (a dark spot on the ground) and "pointMark" (the red sight above it).
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <vector>

namespace imagegen {

class WeaponMenuImage {
public:
    // The weapon index (meter row) a ring direction holds; -1 for up and
    // down, which hold none.
    static int weaponOfRow(int row);
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
