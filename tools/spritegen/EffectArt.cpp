/*
 * Paints the effect pictures purely from arithmetic and the pixel font. The glowing ones compute
 * an intensity for each pixel from its distance to the cell's centre, plus angle or noise, and
 * heat() turns that into a colour and an alpha. The lettered ones draw glyphs first and outline
 * them afterwards. Each public function builds its own canvas at the list's size and returns it
 * with the named cells it filled, so the functions share no state and can run in any order.
 */
#include "tools/spritegen/EffectArt.h"

#include "tools/imagekit/PixelFont.h"
#include "tools/spritegen/Paint.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

using imagekit::Canvas;
using imagekit::PixelFont;
using imagekit::shade;

namespace {

// A hot colour for an intensity in 0..1: white at the core through yellow
// and orange to deep red, with the intensity as alpha in four steps.
Rgba heat(float intensity)
{
    // The cut-off also takes negative intensities, which drawStar produces beyond its reach, so
    // callers need not clamp from below.
    if (intensity <= 0.08f) {
        return imagekit::kTransparent;
    }
    if (intensity > 0.75f) {
        return withAlpha(shade(Hue::Paper, 2), 255);
    }
    if (intensity > 0.5f) {
        return withAlpha(shade(Hue::Gold, 2), 230);
    }
    if (intensity > 0.28f) {
        return withAlpha(shade(Hue::Orange, 1), 190);
    }
    return withAlpha(shade(Hue::Red, 0), 130);
}

// The cosine of half the angle times `rays` peaks `rays` times per turn, so 8 gives spikes 45
// degrees apart. A higher `rayPower` narrows them, and `phase` turns the whole star.
void drawStar(Canvas& c, const Rect& cell, int rays, float rayPower, float coreRadius, float phase)
{
    const float cx = (cell.left + cell.right) * 0.5f, cy = (cell.top + cell.bottom) * 0.5f;
    // One pixel short of the cell's half width, so a 32-pixel cell fades out at 15 pixels and the
    // spikes are not cut off at its edge.
    const float reach = cell.width() * 0.5f - 1;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) + phase;
            const float ray = std::pow(std::fabs(std::cos(a * rays * 0.5f)), rayPower) * (1 - r / reach);
            const float core = 1 - r / coreRadius;
            // The stronger of core and ray wins instead of their sum. With the 1.3 factor the core
            // is white out to about 0.42 of its radius, or 2 pixels for a radius of 5.
            c.setPixel(x, y, heat(std::max(core * 1.3f, ray)));
        }
    }
}

// A fireball: a noisy disc, hottest at its centre.
void drawFireball(Canvas& c, const Rect& cell, int seed, float broken)
{
    const float cx = (cell.left + cell.right) * 0.5f, cy = (cell.top + cell.bottom) * 0.5f;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / 15.0f;
            const float n = tiledNoise(static_cast<float>(x - cell.left), static_cast<float>(y - cell.top), 32, 5, seed);
            const float n2 = tiledNoise(static_cast<float>(x - cell.left), static_cast<float>(y - cell.top), 32, 3, seed + 7);
            // With both noises at 0.5 the intensity starts at 1.15 and reaches the transparent
            // limit of 0.08 near r = 0.86, about 13 pixels out. The noise moves that edge in and
            // out.
            float intensity = 1.15f - r * 1.25f + (n - 0.5f) * 0.7f + (n2 - 0.5f) * 0.3f;
            // Low spots of the coarser noise lose half a unit, which opens holes that widen as
            // `broken` grows. Zero leaves the disc whole.
            if (broken > 0 && n2 < broken) {
                intensity -= 0.5f;
            }
            c.setPixel(x, y, heat(std::clamp(intensity, 0.0f, 1.0f)));
        }
    }
}

} // namespace

FixedImage drawHitEffectImage()
{
    FixedImage image{"hiteffect01.png", Canvas(kEffectAddWidth, kEffectAddHeight), {}};
    drawStar(image.canvas, {0, 0, 32, 32}, 8, 14.0f, 5.0f, 0.0f);
    image.cells = {{"spark", {0, 0, 32, 32}}};
    return image;
}

FixedImage drawBulletEffectImage()
{
    FixedImage image{"bulleteffect00.png", Canvas(kEffectAddWidth, kEffectAddHeight), {}};
    // Four rays with a lower power are broader than the hit spark's, and the phase of 0.39 radians
    // turns them about 22 degrees off the axes.
    drawStar(image.canvas, {0, 0, 32, 32}, 4, 6.0f, 8.0f, 0.39f);
    image.cells = {{"flash", {0, 0, 32, 32}}};
    return image;
}

FixedImage drawExplosionEffectImage()
{
    FixedImage image{"explosioneffect00.png", Canvas(kEffectAddWidth, kEffectAddHeight), {}};
    for (int i = 0; i < 3; ++i) {
        const Rect cell{32 * i, 0, 32 * i + 32, 32};
        // Each flash gets its own noise seed and more holes than the last: 0, 0.18, then 0.36.
        drawFireball(image.canvas, cell, 40 + i, 0.18f * i);
        image.cells.push_back({"blast" + std::to_string(i), cell});
    }
    return image;
}

FixedImage drawNumbersImage()
{
    FixedImage image{"numbers.png", Canvas(kEffectAlphaWidth, kEffectAlphaHeight), {}};
    Canvas& c = image.canvas;
    const char glyphs[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '+'};
    for (int i = 0; i < 12; ++i) {
        const Rect cell{16 * i, 0, 16 * i + 16, 16};
        // Digits at twice the font's size, 10 wide with their outline, as
        // the numbers advance 10 units a glyph.
        const int width = PixelFont::textWidth(std::string_view(&glyphs[i], 1), 2);
        // Centred in the 16-pixel cell, starting on row 1 so that the outline has room above the
        // glyph.
        PixelFont::drawChar(c, cell.left + (16 - width) / 2, 1, glyphs[i], shade(Hue::Paper, 2), 2);
        c.outlineShapes(cell, kOutline);
        const std::string name = i < 10 ? "digit" + std::to_string(i) : i == 10 ? "minus" : "plus";
        image.cells.push_back({name, cell});
    }
    return image;
}

FixedImage drawStatusEffectImage()
{
    FixedImage image{"statuseffect00.png", Canvas(kEffectAlphaWidth, kEffectAlphaHeight), {}};
    Canvas& c = image.canvas;
    const Rect cell{0, 0, 64, 16};
    const std::string_view label = "LEVEL UP";
    const int x = (64 - PixelFont::textWidth(label)) / 2;
    PixelFont::drawText(c, x, 4, label, shade(Hue::Gold, 2));
    // Deeper gold on the lower rows, for a little shine.
    for (int y = 8; y < 11; ++y) {
        for (int px = 0; px < 64; ++px) {
            // Testing alpha recolours only the letters' own pixels: row 8 turns a lower gold, rows
            // 9 and 10 orange. This has to come before the outline, whose pixels would otherwise
            // be recoloured too.
            if (c.pixel(px, y).a != 0) {
                c.setPixel(px, y, shade(y < 9 ? Hue::Gold : Hue::Orange, y < 9 ? 1 : 1));
            }
        }
    }
    c.outlineShapes(cell, kOutline);
    image.cells = {{"levelUp", cell}};
    return image;
}

} // namespace spritegen
