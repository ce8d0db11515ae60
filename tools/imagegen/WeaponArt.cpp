/*
 * Turns a weapon index into a small picture built from rows of characters, with each character
 * looked up as a colour in one legend. The public methods all go through picture(), so the sizes
 * callers ask for and the pixels they get come from the same map. The maps and the legend are
 * built on first use and kept for the rest of the run. Drawing changes only the canvas passed in.
 */
#include "tools/imagegen/WeaponArt.h"

#include "tools/imagegen/PixelMap.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::shade;

namespace {

const Legend& legend()
{
    // One key for all six maps, so changing a shade recolours each weapon that uses its letter. O
    // and G hold the same green, as do q and g, yet either can change without touching the other's
    // pixels. The dot in the maps has no entry here.
    static const Legend table = {
        {'k', shade(Hue::Ink, -2)},   {'M', shade(Hue::Metal, 2)},  {'m', shade(Hue::Metal, 0)},
        {'n', shade(Hue::Metal, -1)}, {'B', shade(Hue::Wood, 1)},   {'b', shade(Hue::Wood, 0)},
        {'d', shade(Hue::Wood, -1)},  {'O', shade(Hue::Leaf, 1)},   {'o', shade(Hue::Leaf, 0)},
        {'G', shade(Hue::Leaf, 1)},   {'g', shade(Hue::Leaf, -1)},
        {'q', shade(Hue::Leaf, -1)},  {'R', shade(Hue::Red, 1)},    {'r', shade(Hue::Red, 0)},
        {'y', shade(Hue::Gold, 1)},   {'c', shade(Hue::Cyan, 2)},
    };
    return table;
}

const PixelMap& picture(int index)
{
    static const PixelMap pistol = {
        "..kkkkkkkkkkkkkkk.",
        ".kMMMMMMMMMMMMMMMk",
        ".kmmmmmmmmmmmmmmmk",
        ".knnnnnnnnnnnnnnk.",
        "..kkkbbkkmmkkkkk..",
        "...kbbbk.kmk......",
        "...kbbbkkkk.......",
        "..kbbbdk..........",
        "..kbbddk..........",
        "..kdddk...........",
        "..kkkkk...........",
    };
    static const PixelMap machineGun = {
        "......kkkkkkk...........",
        ".....kMMMMMMMk..........",
        "kkk..kk.....kk..........",
        "kBbkkkkkkkkkkkkkkkkkkkkk",
        "kbbbkMMMMMMMMMMkMkMkMkMk",
        "kbbbkmmmmmmmmmnknknknknk",
        "kddbkkkkmkkmmmkkkkkkkkkk",
        ".kkdk..kmk.kmmk.........",
        "...kk..knk..kmmk........",
        "........kk...kmk........",
        "..............kk........",
    };
    static const PixelMap rifle = {
        ".........kkkkkkkk.......",
        "........kcMMMMMMMk......",
        "........knnnnnnnnk......",
        ".........kkk..kk........",
        "kkkk..kkkkkkkkkkkkkkkkkk",
        "kBbbkkbbbmmmmmmmMMMMMMMk",
        "kbbbbbbbbnnnnnnnnkkkkkkk",
        "kddbbbbbkkkmmk..........",
        ".kkdddkk..kkk...........",
        "...kkk..................",
    };
    static const PixelMap shotgun = {
        "kkk.....................",
        "kBbkkkkkkkkkkkkkkkkkkkkk",
        "kbbbbbbkmmmmMMMMMMMMMMMk",
        "kbbbbbbkmmmmnnnnnnnnnnnk",
        "kddbbbbkkkkkkkkkkkkkkkkk",
        ".kkdddbkmkk.kBbbbbbbk...",
        "...kkkkkkk..kdddddddk...",
        ".............kkkkkkk....",
    };
    static const PixelMap grenadeLauncher = {
        ".....kkkkkkkkkkkkkkkkkk.",
        "kkk.kMMMMMMMMMMMMMMMMMMk",
        "kBbkkmmmmmmmmmmmmmmmmmMk",
        "kbbbkmmmmmmmmmmmmmmmmmnk",
        "kbbbknnnnnnnnnnnnnnnnnnk",
        "kddbkkkkkkkkkkkkkkkkkkkk",
        ".kkdk.kGGGGGGk.kmk......",
        "...kk.kGyGyGgk.knk......",
        ".......kgggggk..kk......",
        "........kkkkk...........",
    };
    static const PixelMap rocketLauncher = {
        "..kkkkkkkkkkkkkkkkkkk...",
        ".kOOOOOOOOOOOOOOOOOOOkk.",
        "kkooooooooooooooooooooRk",
        "knqoooooooyyoooooooooork",
        "kkqqqqqqqqqqqqqqqqqqqkkk",
        ".kkkkkkkkkkkkkkkkkkkkk..",
        "......knk.knk...........",
        "......knk.knnk..........",
        "......kkk..kkk..........",
    };
    // The order here is the weapon index, and both image sheets rely on it. Raising kCount without
    // adding a map would leave a null pointer at the end.
    static const PixelMap* pictures[WeaponArt::kCount] = {&pistol,  &machineGun,      &rifle,
                                                         &shotgun, &grenadeLauncher, &rocketLauncher};
    // An index outside 0 to 5 gives the pistol, so -1 has width 18 and height 11, not 0. A caller
    // that uses -1 for no weapon must test for it before drawing.
    return *pictures[index < 0 || index >= WeaponArt::kCount ? 0 : index];
}

} // namespace

int WeaponArt::width(int index)
{
    return picture(index).width();
}

int WeaponArt::height(int index)
{
    return picture(index).height();
}

void WeaponArt::draw(imagekit::Canvas& canvas, int index, const imagekit::Rect& area)
{
    const PixelMap& map = picture(index);
    // The 18 x 11 pistol in the cell (256, 0, 280, 24) starts at x 256 + 6 / 2 = 259 and y 0 + 13
    // / 2 = 6, with 6 rows above and 7 below. The area only places the picture; it does not clip
    // it.
    map.draw(canvas, area.left + (area.width() - map.width()) / 2, area.top + (area.height() - map.height()) / 2,
             legend());
}

} // namespace imagegen
