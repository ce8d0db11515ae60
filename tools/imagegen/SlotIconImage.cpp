/*
 * Paints three 16 x 16 icons side by side along the top of a 512 x 512 canvas and names the cells
 * they fill. The icons are character maps that share one legend, and draw places them at the same
 * corners that cells reports. The two lists are separate, so moving an icon means changing both.
 */
#include "tools/imagegen/SlotIconImage.h"

#include "tools/imagegen/PixelMap.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::shade;

std::vector<ImageCell> SlotIconImage::cells()
{
    // Right and bottom are exclusive: bagTab covers columns 16 to 31, and craftingTab starts at
    // 32.
    return {
        {"discard", {0, 0, 16, 16}},
        {"bagTab", {16, 0, 32, 16}},
        {"craftingTab", {32, 0, 48, 16}},
    };
}

imagekit::Canvas SlotIconImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    // A colour changed here changes in each map that uses its letter: 'k' outlines all three
    // icons, while 'y' appears only in the bag.
    const Legend legend = {
        {'k', shade(Hue::Ink, -2)},   {'w', imagekit::kOpaqueWhite}, {'l', shade(Hue::Paper, -1)},
        {'g', shade(Hue::Paper, -2)}, {'B', shade(Hue::Wood, 1)},    {'b', shade(Hue::Wood, 0)},
        {'d', shade(Hue::Wood, -1)},  {'y', shade(Hue::Gold, 1)},    {'M', shade(Hue::Metal, 2)},
        {'m', shade(Hue::Metal, 0)},  {'n', shade(Hue::Metal, -1)},  {'h', shade(Hue::Wood, 1)},
    };
    // The scene tints the bin pale blue, so it is drawn in greys.
    const PixelMap bin = {
        "................",
        "......kkkk......",
        ".....kwkkwk.....",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        ".kllllllllllllk.",
        "..kkkkkkkkkkkk..",
        "..kwlwwlwwlwgk..",
        "..kwlwwlwwlwgk..",
        "..kwlwwlwwlwgk..",
        "...kwlwlwwlgk...",
        "...kwlwlwwlgk...",
        "...kwlwlwwlgk...",
        "...kwlwlwwlgk...",
        "...kllllllllk...",
        "....kkkkkkkk....",
    };
    const PixelMap bag = {
        "................",
        "......kkkk......",
        ".....kdkkdk.....",
        ".....kd..dk.....",
        "...kkkkkkkkkk...",
        "..kBBBBBBBBBBk..",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbkkbbbbbk.",
        ".kdbbbkyykbbbdk.",
        ".kkkkkkyykkkkkk.",
        ".kbbbbbkkbbbbbk.",
        ".kBbbbbbbbbbbdk.",
        ".kBbbbbbbbbbbdk.",
        ".kbbbbbbbbbbbdk.",
        "..kddddddddddk..",
        "...kkkkkkkkkk...",
    };
    const PixelMap anvil = {
        "................",
        "..kkkkkk........",
        ".kMMMMMMk.......",
        ".kmmmmmmkkk.....",
        "..kkkkkkhhk.....",
        "........khhk....",
        ".........khhk...",
        "..........khk...",
        "...........k....",
        "kkkkkkkkkkkkk...",
        "kMMMMMMMMMMMMk..",
        ".kmmmmmmmmmmk...",
        "..kkmmmmmmkk....",
        "....kmmmmk......",
        "...knnnnnnk.....",
        "...kkkkkkkk.....",
    };
    // The x offsets 0, 16 and 32 are the left edges given in cells; each map is 16 columns wide at
    // scale 1, so the icons touch without overlapping.
    bin.draw(canvas, 0, 0, legend);
    bag.draw(canvas, 16, 0, legend);
    anvil.draw(canvas, 32, 0, legend);
    return canvas;
}

} // namespace imagegen
