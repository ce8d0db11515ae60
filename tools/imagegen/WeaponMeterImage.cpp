/*
 * Paints the weapon meter's parts on a transparent 512 x 512 sheet and lists the rectangle of
 * each. Both public methods read the same rectangle helpers and constants, so a part moved there
 * moves in the picture and in the list together. Digits and the word come from Lettering, weapon
 * pictures from WeaponArt and cartridges from maps kept here, while the frame and magazine are
 * built from plain rectangles. The cells do not overlap.
 */
#include "tools/imagegen/WeaponMeterImage.h"

#include "tools/imagegen/Lettering.h"
#include "tools/imagegen/PixelMap.h"
#include "tools/imagegen/WeaponArt.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::Rect;
using imagekit::Rgba;
using imagekit::shade;

namespace {

Rect digitRect(int d)
{
    // Digit 0 starts at x 352 and digit 9 ends at 352 + 144 + 16 = 512, the sheet's right edge, so
    // the row cannot grow or shift to the right.
    return {352 + 16 * d, 0, 368 + 16 * d, 16};
}

Rect pictureRect(int row)
{
    // The same 32 x 24 size as kFrame, so a picture centred in its cell is also centred when the
    // cell is laid over the frame. Row 0 begins at x 32, just right of the frame.
    return {32 + 32 * row, 32, 64 + 32 * row, 56};
}

struct Cartridge {
    const char* name;
    Rect rect;
};

// drawCartridges() pairs this list with its maps by position, so both must keep one order and one
// length. Position and row number differ after the second entry: position 2 is row 3. The cells
// are all centred on y 24, whatever their height.
constexpr Cartridge kCartridges[] = {
    {"cartridgeRow0", {0, 22, 16, 26}},  {"cartridgeRow1", {16, 22, 32, 26}},
    {"cartridgeRow3", {32, 22, 48, 26}}, {"cartridgeRow4", {48, 21, 64, 27}},
    {"cartridgeRow5", {64, 18, 80, 30}},
};

constexpr Rect kFrame{0, 32, 32, 56};
constexpr Rect kMagazine{0, 56, 24, 64};
constexpr Rect kEmpty{464, 496, 504, 512};

const Legend& legend()
{
    // The letters do not mean the same as in the weapons' legend: O is orange here and green
    // there, and g, r and y are other shades. A map moved between the two would change colour.
    static const Legend table = {
        {'k', shade(Hue::Ink, -2)},  {'Y', shade(Hue::Gold, 2)},    {'y', shade(Hue::Gold, 0)},
        {'O', shade(Hue::Orange, 1)}, {'o', shade(Hue::Orange, -1)}, {'M', shade(Hue::Metal, 2)},
        {'m', shade(Hue::Metal, 0)}, {'n', shade(Hue::Metal, -1)},  {'R', shade(Hue::Red, 1)},
        {'r', shade(Hue::Red, -1)},  {'G', shade(Hue::Leaf, 1)},    {'g', shade(Hue::Leaf, 0)},
        {'q', shade(Hue::Leaf, -1)},
    };
    return table;
}

void drawCartridges(imagekit::Canvas& canvas)
{
    // Each lies on its side, nose to the right, as it sits in the magazine.
    const PixelMap pistol = {
        "..kkkkkkkkkkk...",
        "..kYYYYYYYOOOk..",
        "..kyyyyyyyoook..",
        "..kkkkkkkkkkk...",
    };
    const PixelMap rifle = {
        "kkkkkkkkkkkkk...",
        "kYYYYYYYYkMMMkk.",
        "kyyyyyyyykmmmnnk",
        "kkkkkkkkkkkkkkk.",
    };
    const PixelMap shell = {
        "kkkkkkkkkkkkkkk.",
        "kYYkRRRRRRRRRRk.",
        "kyykrrrrrrrrrrk.",
        "kkkkkkkkkkkkkkk.",
    };
    const PixelMap grenade = {
        "kkkkkkkkkkkk....",
        "kYYYkGGGGGGGkk..",
        "kyyykgggggggGGk.",
        "kyyykggggggggqk.",
        "kyyykqqqqqqqkk..",
        "kkkkkkkkkkkk....",
    };
    const PixelMap rocket = {
        "kk..............",
        "knk.............",
        "knnkkkkkkkkkk...",
        "kkkMMMMMMMMMRkk.",
        "..kmmmmmmmmmRRRk",
        "..kmmmmmmmmmrrrk",
        "kkknnnnnnnnnrkk.",
        "knnkkkkkkkkkk...",
        "knk.............",
        "kk..............",
    };
    const PixelMap* maps[] = {&pistol, &rifle, &shell, &grenade, &rocket};
    for (int i = 0; i < 5; ++i) {
        const Rect& r = kCartridges[i].rect;
        // Centres a map that is lower than its cell: the 10-row rocket in its 12-row cell starts
        // at 18 + 2 / 2 = 19. The other maps fill their cells' height.
        maps[i]->draw(canvas, r.left, r.top + (r.height() - maps[i]->height()) / 2, legend());
    }
}

void drawFrame(imagekit::Canvas& canvas)
{
    // A dark well with a light rim and cut corners, under the picture.
    const Rect& r = kFrame;
    canvas.fillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, {20, 16, 28, 150});
    const Rgba rim = shade(Hue::Metal, 2);
    canvas.fillRect({r.left + 2, r.top, r.right - 2, r.top + 1}, rim);
    canvas.fillRect({r.left + 2, r.bottom - 1, r.right - 2, r.bottom}, rim);
    canvas.fillRect({r.left, r.top + 2, r.left + 1, r.bottom - 2}, rim);
    canvas.fillRect({r.right - 1, r.top + 2, r.right, r.bottom - 2}, rim);
    // The remainder picks left or right and the half picks top or bottom: 0 gives (1, 33) and 3
    // gives (30, 54). The pixel joins two edges that each stop two pixels short, leaving three
    // transparent pixels outside it. It has to follow the fill, which covers the same spot.
    for (int corner = 0; corner < 4; ++corner) {
        const int x = corner % 2 == 0 ? r.left + 1 : r.right - 2;
        const int y = corner < 2 ? r.top + 1 : r.bottom - 2;
        canvas.setPixel(x, y, rim);
    }
}

void drawMagazine(imagekit::Canvas& canvas)
{
    // Symmetric both ways, so it reads the same however it is turned.
    const Rect& r = kMagazine;
    canvas.fillRect(r, shade(Hue::Ink, -2));
    canvas.fillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, shade(Hue::Metal, -1));
    // Each fill replaces what lies under it, so the nested rectangles leave one pixel of ink and
    // one of metal. This last one stores its alpha of 200 as it is; the metal does not show
    // through.
    canvas.fillRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, {20, 16, 28, 200});
    for (int x = r.left + 4; x < r.right - 3; x += 4) {
        canvas.fillRect({x, r.top + 3, x + 1, r.bottom - 3}, shade(Hue::Ink, 1));
    }
}

} // namespace

std::vector<ImageCell> WeaponMeterImage::cells()
{
    std::vector<ImageCell> out;
    for (int d = 0; d < 10; ++d) {
        out.push_back({"digit" + std::to_string(d), digitRect(d)});
    }
    for (const Cartridge& c : kCartridges) {
        out.push_back({c.name, c.rect});
    }
    out.push_back({"frame", kFrame});
    for (int row = 0; row < WeaponArt::kCount; ++row) {
        out.push_back({"pictureRow" + std::to_string(row), pictureRect(row)});
    }
    out.push_back({"magazine", kMagazine});
    out.push_back({"empty", kEmpty});
    return out;
}

imagekit::Canvas WeaponMeterImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    const Rgba ink = shade(Hue::Ink, imagekit::kDarkest);
    // Drawn twice their size, 14 pixels apart: one font pixel of outline
    // keeps a gap between neighbours.
    for (int d = 0; d < 10; ++d) {
        const char digit[2] = {char('0' + d), 0};
        Lettering::draw(canvas, digitRect(d), digit, 1, {imagekit::kOpaqueWhite, ink, TextEdge::Outline});
    }
    drawCartridges(canvas);
    drawFrame(canvas);
    for (int row = 0; row < WeaponArt::kCount; ++row) {
        WeaponArt::draw(canvas, row, pictureRect(row));
    }
    drawMagazine(canvas);
    // The scale is measured with the same text, edge and cell size as the drawing uses. Change one
    // without the other and the word may no longer fit its 40 x 16 cell.
    Lettering::draw(canvas, kEmpty, "EMPTY",
                    Lettering::largestScale("EMPTY", TextEdge::Outline, kEmpty.width(), kEmpty.height()),
                    {shade(Hue::Red, 1), ink, TextEdge::Outline});
    return canvas;
}

} // namespace imagegen
