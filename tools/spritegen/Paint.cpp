/*
 * Computes noise, shades and bounds without any stored state, so equal arguments give equal
 * results. hash() mixes a position and a seed, random01() scales that to a fraction, and
 * tiledNoise() blends four such fractions from the corners of a grid cell. litEllipse() and
 * opaqueBounds() work directly on a canvas, the one writing shaded pixels and the other measuring
 * what was written.
 */
#include "tools/spritegen/Paint.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

uint32_t hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float random01(int x, int y, int seed)
{
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(hash(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

float tiledNoise(float x, float y, int period, int cellSize, int seed)
{
    const int cells = std::max(1, period / std::max(1, cellSize));
    const float fx = x / cellSize, fy = y / cellSize;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto corner = [&](int cx, int cy) {
        // % keeps the sign in C++, so -1 with 4 cells becomes 3 only through the added turn.
        const int wx = ((cx % cells) + cells) % cells, wy = ((cy % cells) + cells) % cells;
        return random01(wx, wy, seed);
    };
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float sx = smooth(tx), sy = smooth(ty);
    const float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * sx;
    const float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

Rgba withAlpha(Rgba colour, uint8_t alpha)
{
    colour.a = alpha;
    return colour;
}

Rgba ramp(Hue hue, float level)
{
    return imagekit::shade(hue, static_cast<int>(std::lround(level)));
}

Rect opaqueBounds(const imagekit::Canvas& canvas, const Rect& area)
{
    // Starts inside out, so the first opaque pixel sets all four sides; right and bottom are
    // exclusive.
    Rect r{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.pixel(x, y).a != 0) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
        }
    }
    return r.right > r.left ? r : Rect{};
}

void litEllipse(imagekit::Canvas& canvas, const Rect& bounds, Hue hue, int base)
{
    canvas.fillEllipse(bounds, imagekit::shade(hue, base));
    const float cx = (bounds.left + bounds.right) * 0.5f, cy = (bounds.top + bounds.bottom) * 0.5f;
    const float rx = bounds.width() * 0.5f, ry = bounds.height() * 0.5f;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            const float d = nx * nx + ny * ny;
            if (d > 1.0f) {
                continue;
            }
            // Toward the upper left lightens, toward the lower right darkens.
            const float lit = -(nx + ny) * 0.7f + (1 - d) * 0.3f;
            // At the centre lit is 0.3 and keeps base; halfway to the upper left, at (-0.5, -0.5),
            // it is 0.85 and gains a level.
            const int level = base + (lit > 0.45f ? 1 : lit < -0.35f ? -1 : 0);
            canvas.setPixel(x, y, imagekit::shade(hue, level));
        }
    }
}

} // namespace spritegen
