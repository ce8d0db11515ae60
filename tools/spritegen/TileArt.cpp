/*
 * Paints the floor tiles side by side into one strip, one square cell per variant, and lists each
 * cell's rectangle under the name "variant" plus its index. Natural floors share one noise texture
 * that differs by hue, seed and base level, while paving, slabs and planks have their own
 * patterns. Each painter works in coordinates local to its cell, so a tile looks the same wherever
 * it stands in the strip.
 */
#include "tools/spritegen/TileArt.h"

#include "tools/spritegen/Paint.h"

#include <cmath>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

// Pixel (x, y) of a 32-periodic ground texture: noise between the shades
// -2 and 0 of a hue, with short blades or grains in a lighter shade.
Rgba ground(Hue hue, int x, int y, int seed, int base, bool blades)
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Small patches only: a 32-pixel texture with large ones shows its repeat.
    const float n = tiledNoise(fx, fy, kTileSize, 4, seed) * 0.6f + tiledNoise(fx, fy, kTileSize, 2, seed + 1) * 0.4f;
    // The noise moves the level by at most one step: with a base of -1 the result is -2, -1 or 0.
    int level = base + (n > 0.74f ? 1 : n < 0.24f ? -1 : 0);
    if (blades) {
        // A blade is a bright pixel over a dark one.
        const int wx = x & (kTileSize - 1), wy = y & (kTileSize - 1);
        if (random01(wx, wy, seed + 2) < 0.035f) {
            level = base + 1;
        } else if (random01(wx, (wy + kTileSize - 1) & (kTileSize - 1), seed + 2) < 0.035f) {
            // Asks whether the pixel above is a blade, wrapping from row 0 to row 31, so a blade
            // in the bottom row gets its dark pixel at the top of the tile below. A pixel that is
            // a blade itself stays bright.
            level = base - 1;
        }
    }
    return shade(hue, level);
}

void fillGround(Canvas& c, const Rect& cell, Hue hue, int seed, int base, bool blades)
{
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            c.setPixel(cell.left + x, cell.top + y, ground(hue, x, y, seed, base, blades));
        }
    }
}

// Little clover leaves and pebbles, kept off the edges so the variant
// joins the plain floor seamlessly.
void scatter(Canvas& c, const Rect& cell, int seed)
{
    for (int i = 0; i < 5; ++i) {
        // A random value of 0.99 gives 4 + 22 = 26, and the widest piece, the flower, then ends at
        // column 29, still inside the 32-pixel cell.
        const int x = cell.left + 4 + static_cast<int>(random01(i, 1, seed) * 23);
        const int y = cell.top + 4 + static_cast<int>(random01(i, 2, seed) * 23);
        if (i % 2 == 0) {
            c.setPixel(x, y, shade(Hue::Grass, 1));
            c.setPixel(x + 1, y, shade(Hue::Grass, 2));
            c.setPixel(x, y + 1, shade(Hue::Grass, 1));
            c.setPixel(x + 1, y + 1, shade(Hue::Grass, 0));
            // Only the middle one of the three clovers carries a flower.
            if (i == 2) {
                c.setPixel(x + 2, y - 1, shade(Hue::Paper, 2));
                c.setPixel(x + 3, y - 1, shade(Hue::Gold, 2));
            }
        } else {
            c.fillRect({x, y, x + 3, y + 2}, shade(Hue::Stone, 0));
            c.setPixel(x, y, shade(Hue::Stone, 1));
            c.fillRect({x, y + 2, x + 3, y + 3}, shade(Hue::Grass, -2));
        }
    }
}

void drawPaving(Canvas& c, const Rect& cell)
{
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const bool light = ((x / 16) + (y / 16)) % 2 == 0;
            const float n = tiledNoise(static_cast<float>(x), static_cast<float>(y), kTileSize, 4, 71);
            int level = (light ? 1 : 0) + (n > 0.7f ? 1 : n < 0.25f ? -1 : 0);
            Rgba colour = shade(Hue::Stone, level);
            // Grout is tested before the highlight, so it wins where the two lines cross. It lies
            // on the last row and column of a slab, which also closes the tile toward its
            // neighbour.
            if (x % 16 == 15 || y % 16 == 15) {
                colour = shade(Hue::Stone, -2);  // grout
            } else if (x % 16 == 0 || y % 16 == 0) {
                colour = shade(Hue::Stone, level + 1);
            }
            c.setPixel(cell.left + x, cell.top + y, colour);
        }
    }
    // A gold inlay where four slabs meet.
    const int cx = cell.left + 15, cy = cell.top + 15;
    for (int d = -2; d <= 2; ++d) {
        c.setPixel(cx + d, cy, shade(Hue::Gold, d == 0 ? 2 : 0));
        c.setPixel(cx, cy + d, shade(Hue::Gold, d == 0 ? 2 : 0));
    }
}

void drawSlabs(Canvas& c, const Rect& cell)
{
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const float n = tiledNoise(static_cast<float>(x), static_cast<float>(y), kTileSize, 4, 81);
            Rgba colour = shade(Hue::Stone, n > 0.65f ? 0 : n < 0.3f ? -2 : -1);
            // The upright seams of the two courses are 16 pixels apart, half a slab, as in a brick
            // wall. There is no seam at row 31 because row 0 of the next tile provides it.
            const bool seam = y == 0 || y == 16 || ((y < 16) ? x == 10 : x == 26);
            if (seam) {
                colour = shade(Hue::Ink, 1);
            }
            c.setPixel(cell.left + x, cell.top + y, colour);
        }
    }
}

void drawPlanks(Canvas& c, const Rect& cell)
{
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const int plank = y / 8;
            // Stretching y by 4 makes the noise change faster down than across, which draws it out
            // into grain along the plank. Each plank has its own seed.
            const float grain = tiledNoise(static_cast<float>(x), static_cast<float>(y * 4), kTileSize, 8, 90 + plank);
            Rgba colour = shade(Hue::Wood, grain > 0.6f ? 1 : grain < 0.3f ? -1 : 0);
            // The joints of the four planks fall at x = 0, 13, 26 and 7, so none line up.
            const int joint = (plank * 13) % kTileSize;
            if (y % 8 == 7 || x == joint) {
                colour = shade(Hue::Wood, -2);
            }
            c.setPixel(cell.left + x, cell.top + y, colour);
        }
    }
}

} // namespace

FixedImage drawTileImage()
{
    FixedImage image{"tile.png", Canvas(kTileSize * kTileVariants, kTileSize), {}};
    Canvas& c = image.canvas;
    auto cell = [](int v) { return Rect{kTileSize * v, 0, kTileSize * v + kTileSize, kTileSize}; };
    fillGround(c, cell(0), Hue::Grass, 1, -1, true);   // forest floor
    // Uses the same seed as variant 0, so the two match pixel for pixel apart from the scatter and
    // can be mixed freely.
    fillGround(c, cell(1), Hue::Grass, 1, -1, true);   // the same, scattered
    scatter(c, cell(1), 5);
    fillGround(c, cell(2), Hue::Dirt, 3, -1, false);   // bare earth
    fillGround(c, cell(3), Hue::Leaf, 4, -1, true);    // moss
    fillGround(c, cell(4), Hue::Stone, 5, -1, false);  // gravel
    drawSlabs(c, cell(5));
    fillGround(c, cell(6), Hue::Dirt, 6, 2, false);    // sand
    drawPaving(c, cell(7));                            // treasure rooms
    drawPlanks(c, cell(8));
    // The nine variants above are painted by fixed index, so kTileVariants, which sets both the
    // strip's width and this list, has to change together with them.
    for (int v = 0; v < kTileVariants; ++v) {
        image.cells.push_back({"variant" + std::to_string(v), cell(v)});
    }
    return image;
}

} // namespace spritegen
