// The six weapons as pixel art, facing right, by weapon index (the meter's
// row): 0 pistol, 1 machine gun, 2 scoped rifle, 3 shotgun, 4 grenade
// launcher, 5 rocket launcher. The weapon ring and the weapon meter draw
// the same pictures, so a ring icon always matches its meter picture.
#pragma once

#include "tools/imagekit/Canvas.h"

namespace imagegen {

class WeaponArt {
public:
    static constexpr int kCount = 6;
    static constexpr int kMaxWidth = 24;
    static constexpr int kMaxHeight = 16;

    static int width(int index);
    static int height(int index);
    // Draws weapon `index` centred on the area (rounding up and left).
    static void draw(imagekit::Canvas& canvas, int index, const imagekit::Rect& area);
};

} // namespace imagegen
