/*
 * Paints a 512 x 512 sheet with eight ring icons along the top edge and two white marks in the
 * bottom right corner, and lists the cells where they lie. The row number ties things together: it
 * picks an icon's place, its cell name and, through a table, its weapon. Both cells() and draw()
 * take the icon cells from rowRect(), but the marks' rectangles are written out in each and must
 * stay equal.
 */
#include "tools/imagegen/WeaponMenuImage.h"

#include "tools/imagegen/PixelMap.h"
#include "tools/imagegen/WeaponArt.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Rect;
using imagekit::Rgba;

namespace {

// Left x of each ring row's icon; the rows follow the eight directions.
constexpr int kRowLeft[8] = {192, 96, 32, 128, 224, 160, 256, 64};
// Indexed by ring row like kRowLeft. Each weapon from 0 to 5 appears once: row 6 holds weapon 0,
// so the pistol lands at x 256.
constexpr int kWeaponOfRow[8] = {-1, 3, 1, 4, -1, 5, 0, 2};

Rect rowRect(int row)
{
    return {kRowLeft[row], 0, kRowLeft[row] + 24, 24};
}

void drawNoWeapon(imagekit::Canvas& canvas, const Rect& r)
{
    // An empty socket: a dim ring with a short bar across.
    const Rgba rim = imagekit::shade(imagekit::Hue::Metal, -1);
    const Rgba ink = imagekit::shade(imagekit::Hue::Ink, imagekit::kDarkest);
    canvas.outlineEllipse({r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, ink);
    canvas.outlineEllipse({r.left + 6, r.top + 6, r.right - 6, r.bottom - 6}, rim);
    canvas.fillRect({r.left + 9, r.top + 11, r.right - 9, r.top + 13}, rim);
}

void drawGroundMark(imagekit::Canvas& canvas, const Rect& r)
{
    // A soft oval: solid in the middle, fainter toward the rim.
    canvas.fillEllipse({r.left + 3, r.top + 9, r.right - 3, r.bottom - 9}, {255, 255, 255, 120});
    // Filling replaces pixels and does not blend, so the ovals must go from largest to smallest.
    // In the reverse order the big faint one would wipe out the others.
    canvas.fillEllipse({r.left + 6, r.top + 11, r.right - 6, r.bottom - 11}, {255, 255, 255, 200});
    canvas.fillEllipse({r.left + 9, r.top + 13, r.right - 9, r.bottom - 13}, imagekit::kOpaqueWhite);
}

void drawPointMark(imagekit::Canvas& canvas, const Rect& r)
{
    const Rgba white = imagekit::kOpaqueWhite;
    // The middle of a 32 pixel cell lies between pixels 15 and 16, so the bars are two pixels wide
    // to stay centred. The fixed 16 ties this mark to a 32 x 32 cell.
    const int cx = r.left + 16, cy = r.top + 16;
    canvas.outlineEllipse({r.left + 6, r.top + 6, r.right - 6, r.bottom - 6}, white);
    canvas.outlineEllipse({r.left + 7, r.top + 7, r.right - 7, r.bottom - 7}, white);
    // Four ticks pointing in, and a dot on the aim point.
    canvas.fillRect({cx - 1, r.top + 2, cx + 1, r.top + 10}, white);
    canvas.fillRect({cx - 1, r.bottom - 10, cx + 1, r.bottom - 2}, white);
    canvas.fillRect({r.left + 2, cy - 1, r.left + 10, cy + 1}, white);
    canvas.fillRect({r.right - 10, cy - 1, r.right - 2, cy + 1}, white);
    canvas.fillRect({cx - 1, cy - 1, cx + 1, cy + 1}, white);
}

} // namespace

int WeaponMenuImage::weaponOfRow(int row)
{
    // A row outside 0 to 7 also gives -1, the same answer as an empty direction.
    return row >= 0 && row < 8 ? kWeaponOfRow[row] : -1;
}

std::vector<ImageCell> WeaponMenuImage::cells()
{
    std::vector<ImageCell> out;
    for (int row = 0; row < 8; ++row) {
        out.push_back({"ringRow" + std::to_string(row), rowRect(row)});
    }
    out.push_back({"groundMark", {448, 480, 480, 512}});
    out.push_back({"pointMark", {480, 480, 512, 512}});
    return out;
}

imagekit::Canvas WeaponMenuImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    for (int row = 0; row < 8; ++row) {
        const int weapon = kWeaponOfRow[row];
        // This test has to come first, because WeaponArt answers a negative index with the pistol.
        if (weapon < 0) {
            drawNoWeapon(canvas, rowRect(row));
        } else {
            WeaponArt::draw(canvas, weapon, rowRect(row));
        }
    }
    drawGroundMark(canvas, {448, 480, 480, 512});
    drawPointMark(canvas, {480, 480, 512, 512});
    return canvas;
}

} // namespace imagegen
