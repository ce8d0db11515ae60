/*
 * Paints three sprite sheets with hard-coded coordinates, each on a fresh square canvas, and
 * returns the canvas with a list of named cells. The cells do not scale with the size argument, so
 * they fit only if it is at least 64 for bullets, 96 for smoke and 16 for the leaf. Order matters
 * within a cell: later fills cover earlier ones, and the outline follows the shapes it surrounds.
 * Smoke differs, being built from translucent discs with no outline.
 */
#include "tools/spritegen/ProjectileArt.h"

#include "tools/spritegen/Paint.h"
#include "tools/spritegen/Vec3.h"

#include <cmath>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

// A puff of smoke in `cell`: overlapping discs, lit from the upper left,
// thinning toward the rim.
void drawPuff(Canvas& c, const Rect& cell, int seed)
{
    // The width serves both axes, so the cell has to be square.
    const int w = cell.width();
    // Distances and radii below are meant for a 32 pixel cell; a 16 pixel cell halves them.
    const float scale = w / 32.0f;
    struct Disc {
        float x, y, r;
    };
    Disc discs[5];
    for (int i = 0; i < 5; ++i) {
        // Spokes 72 degrees apart, each turned by a random share of 40 degrees, ring the centre.
        // Disc 0 has distance 0 and forms the core.
        const float angle = (i * 72 + random01(i, seed, 3) * 40) * kDegrees;
        const float dist = (i == 0 ? 0 : 6.5f) * scale;
        // The largest outer disc reaches 6.5 + 7.5 + 1 = 15 pixels below the middle of a 32 pixel
        // cell, so the puff is not cut off at its edge.
        discs[i] = {w * 0.5f + std::cos(angle) * dist, w * 0.5f + std::sin(angle) * dist + 1,
                    (i == 0 ? 8.5f : 5.5f + random01(i, seed, 5) * 2.0f) * scale};
    }
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = -1;
            float lit = 0;
            for (const Disc& d : discs) {
                const float dx = (x + 0.5f - d.x) / d.r, dy = (y + 0.5f - d.y) / d.r;
                const float inside = 1 - (dx * dx + dy * dy);
                // The value is 1 at a disc's centre and 0 on its rim. The disc that holds the
                // pixel deepest decides the light, so overlapping discs keep their own bright and
                // dark sides.
                if (inside > best) {
                    best = inside;
                    // With dx and dy both -0.5, inside is 0.5 and lit is 0.6 + 0.2 = 0.8, level 2;
                    // with both at 0.5, lit is -0.4, level -1.
                    lit = -(dx + dy) * 0.6f + inside * 0.4f;
                }
            }
            if (best <= 0) {
                continue;
            }
            const int level = lit > 0.45f ? 2 : lit > 0.1f ? 1 : lit > -0.3f ? 0 : -1;
            const uint8_t alpha = best > 0.3f ? 220 : best > 0.12f ? 170 : 110;
            // Levels 0 to 2 become Paper shades -1 to 1; level -1 changes hue to Stone for the
            // shadow.
            c.setPixel(cell.left + x, cell.top + y, withAlpha(level >= 0 ? shade(Hue::Paper, level - 1)
                                                                          : shade(Hue::Stone, 1),
                                                              alpha));
        }
    }
}

} // namespace

FixedImage drawBulletImage(int size)
{
    FixedImage image{"bullet00.png", Canvas(size, size), {}};
    Canvas& c = image.canvas;
    // Gun bullet, pointing up (the sprite turns with the shot): a brass
    // cartridge whose casing is also the ejected shell.
    c.fillRect({6, 2, 10, 6}, shade(Hue::Orange, 0));
    c.fillRect({7, 1, 9, 2}, shade(Hue::Orange, 1));
    c.fillRect({6, 3, 7, 6}, shade(Hue::Orange, 1));
    c.fillRect({5, 6, 11, 15}, shade(Hue::Gold, 0));
    c.fillRect({6, 6, 7, 14}, shade(Hue::Gold, 2));
    c.fillRect({9, 6, 11, 15}, shade(Hue::Gold, -1));
    // This dark rim and the bright row after it come last, so they run unbroken across the side
    // stripes.
    c.fillRect({5, 13, 11, 15}, shade(Hue::Gold, -1));
    c.fillRect({5, 6, 11, 7}, shade(Hue::Gold, 1));
    c.outlineShapes({0, 0, 16, 16}, kOutline);

    // Grenade: a round olive body with its lever and pin.
    litEllipse(c, {19, 4, 29, 15}, Hue::Grass, -1);
    c.fillRect({22, 2, 26, 5}, shade(Hue::Metal, 0));
    c.fillRect({22, 2, 24, 3}, shade(Hue::Metal, 2));
    c.fillRect({26, 3, 28, 4}, shade(Hue::Metal, 1));
    c.setPixel(22, 8, shade(Hue::Grass, -2));
    c.fillRect({20, 9, 28, 10}, shade(Hue::Grass, -2));
    c.outlineShapes({16, 0, 32, 16}, kOutline);

    // Missile, nose up: red cone, pale body, red fins, a short flame.
    c.fillRect({45, 8, 51, 24}, shade(Hue::Metal, 1));
    c.fillRect({45, 8, 47, 24}, shade(Hue::Metal, 2));
    c.fillRect({49, 8, 51, 24}, shade(Hue::Metal, 0));
    c.fillRect({46, 5, 50, 8}, shade(Hue::Red, 0));
    c.fillRect({47, 3, 49, 5}, shade(Hue::Red, 1));
    c.fillRect({45, 14, 51, 15}, shade(Hue::Red, -1));
    // Integer division widens the fins by one pixel every two rows: 2 pixels at rows 20 and 21, 3
    // at rows 22 and 23.
    for (int i = 0; i < 4; ++i) {
        c.fillRect({43 - i / 2, 20 + i, 45, 21 + i}, shade(Hue::Red, -1));
        c.fillRect({51, 20 + i, 53 + i / 2, 21 + i}, shade(Hue::Red, -1));
    }
    c.fillRect({46, 24, 50, 26}, shade(Hue::Metal, -1));
    c.outlineShapes({32, 0, 64, 32}, kOutline);
    // The flame follows the outline call so that it stays without a dark edge, and starts at row
    // 27 to leave row 26 under the nozzle for the outline.
    c.fillRect({46, 27, 50, 29}, shade(Hue::Gold, 2));
    c.fillRect({47, 29, 49, 31}, shade(Hue::Orange, 1));
    c.fillRect({45, 27, 46, 28}, shade(Hue::Orange, 0));
    c.fillRect({50, 27, 51, 28}, shade(Hue::Orange, 0));

    // The shell cell overlaps the gun cell: it starts at row 6, where the casing begins, and
    // leaves out the bullet tip. Moving the casing means moving this cell too.
    image.cells = {{"gun", {0, 0, 16, 16}}, {"grenade", {16, 0, 32, 16}}, {"missile", {32, 0, 64, 32}},
                   {"shell", {3, 6, 13, 16}}};
    return image;
}

FixedImage drawSmokeImage(int size)
{
    FixedImage image{"smoke00.png", Canvas(size, size), {}};
    const Rect big[3] = {{0, 0, 32, 32}, {32, 0, 64, 32}, {64, 0, 96, 32}};
    const Rect small[3] = {{0, 32, 16, 48}, {16, 32, 32, 48}, {0, 48, 16, 64}};
    // Each puff gets its own seed, 11 to 13 for big and 21 to 23 for small, so the shapes vary.
    for (int i = 0; i < 3; ++i) {
        drawPuff(image.canvas, big[i], 11 + i);
        drawPuff(image.canvas, small[i], 21 + i);
        image.cells.push_back({"big" + std::to_string(i), big[i]});
    }
    for (int i = 0; i < 3; ++i) {
        image.cells.push_back({"small" + std::to_string(i), small[i]});
    }
    return image;
}

FixedImage drawParticleImage(int size)
{
    FixedImage image{"particle00.png", Canvas(size, size), {}};
    Canvas& c = image.canvas;
    // A leaf, tip to the upper right, with its midrib.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Distance from the diagonal axis and position along it.
            const float u = (x - y) / 1.41f, v = (x + y - 15) / 1.41f;
            // A parabola gives the half width: 4.2 at v = 0, 3.15 at v = 4.75 and 0 at v = 9.5,
            // which makes the ends pointed.
            const float half = 4.2f * (1 - (v / 9.5f) * (v / 9.5f));
            if (std::fabs(v) < 9.5f && std::fabs(u) < half) {
                const int level = u < -1.0f ? 1 : u > 1.5f ? -1 : 0;
                c.setPixel(x, y, shade(Hue::Leaf, level));
            }
        }
    }
    c.line(4, 11, 11, 4, shade(Hue::Leaf, -2));
    c.line(2, 13, 4, 11, shade(Hue::Wood, 0));
    c.outlineShapes({0, 0, 16, 16}, kOutline);
    image.cells = {{"leaf", {0, 0, 16, 16}}};
    return image;
}

} // namespace spritegen
