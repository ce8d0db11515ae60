/*
 * Keeps an image as one flat byte array and draws shapes by deciding, pixel by pixel, which
 * positions to colour. The drawing methods all end in setPixel(), which drops positions off the
 * canvas, so a shape may run past the edges. A drawn pixel replaces the old one, alpha included,
 * and later calls win over earlier ones; only blit() in AlphaOver mode mixes colours.
 */
#include "tools/imagekit/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace imagekit {

// Negative sizes become 0 and give an empty canvas. bytes_ is sized from the clamped members,
// which works because the class declares them before it. Widening to size_t before the product
// keeps large sizes from overflowing int.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4)
{
    fillRect({0, 0, width_, height_}, fill);
}

Rgba Canvas::pixel(int x, int y) const
{
    if (!inside(x, y)) {
        return kTransparent;
    }
    // Rows follow each other without padding, four bytes a pixel: on a canvas 512 wide, (3, 2)
    // starts at (2 * 512 + 3) * 4 = 4108.
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::setPixel(int x, int y, Rgba color)
{
    if (!inside(x, y)) {
        return;
    }
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Both ends are included, unlike a Rect's right edge, so fillRect() passes right - 1. A reversed
// range draws nothing.
void Canvas::spanLine(int y, int x0, int x1, Rgba color)
{
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
        setPixel(x, y, color);
    }
}

void Canvas::fillRect(const Rect& rect, Rgba color)
{
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, height_); ++y) {
        spanLine(y, rect.left, rect.right - 1, color);
    }
}

void Canvas::outlineRect(const Rect& rect, Rgba color)
{
    // Without this test an empty rectangle could still leave marks: with left and right both 5,
    // the left side would fill column 5.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    fillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    fillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba color)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's line, with dy kept negative so one error term serves both axes. From (0, 0) to
    // (3, 1) the error starts at 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    int error = dx + dy;
    for (;;) {
        setPixel(x0, y0, color);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Read once per step so that both tests see the same value. Both may pass, which makes a
        // diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

namespace {

// Whether pixel (x, y) has its centre inside the ellipse inscribed in
// bounds. In doubled integer units, so odd and even sizes stay symmetric.
bool insideEllipse(const Rect& bounds, int x, int y)
{
    // The products reach the fourth power of the size, too much for 32 bits at 512 x 512. In a 4 x
    // 4 box the corner has dx = dy = -3, and 144 + 144 = 288 exceeds 256, so it is left out; its
    // neighbour (1, 0) gives 16 + 144 = 160 and is in.
    const int64_t w = bounds.width(), h = bounds.height();
    const int64_t dx = 2 * int64_t{x} + 1 - (int64_t{bounds.left} + bounds.right);
    const int64_t dy = 2 * int64_t{y} + 1 - (int64_t{bounds.top} + bounds.bottom);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

} // namespace

void Canvas::fillEllipse(const Rect& bounds, Rgba color)
{
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (insideEllipse(bounds, x, y)) {
                setPixel(x, y, color);
            }
        }
    }
}

void Canvas::outlineEllipse(const Rect& bounds, Rgba color)
{
    auto in = [&](int x, int y) {
        return x >= bounds.left && y >= bounds.top && x < bounds.right && y < bounds.bottom &&
               insideEllipse(bounds, x, y);
    };
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            // A rim pixel is inside and has at least one side neighbour outside; diagonal
            // neighbours do not count. A 4 x 4 circle has 12 pixels inside, of which 8 are rim.
            if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1))) {
                setPixel(x, y, color);
            }
        }
    }
}

void Canvas::fillCircle(int cx, int cy, int radius, Rgba color)
{
    // The extra 1 gives the circle a true centre pixel: radius 2 is 5 pixels wide, and radius 0 is
    // a single pixel.
    fillEllipse({cx - radius, cy - radius, cx + radius + 1, cy + radius + 1}, color);
}

void Canvas::blit(const Canvas& source, const Rect& from, int x, int y, BlitMode mode)
{
    for (int sy = from.top; sy < from.bottom; ++sy) {
        for (int sx = from.left; sx < from.right; ++sx) {
            // Positions outside the source leave the target as it was, even in Copy mode.
            if (!source.inside(sx, sy)) {
                continue;
            }
            const int tx = x + sx - from.left, ty = y + sy - from.top;
            const Rgba top = source.pixel(sx, sy);
            if (mode == BlitMode::Copy || top.a == 255) {
                setPixel(tx, ty, top);
                continue;
            }
            // Besides saving work, this keeps the divisor below from being zero, since a is at
            // least top.a.
            if (top.a == 0) {
                continue;
            }
            // Straight-alpha "over", rounded, in integers.
            const Rgba below = pixel(tx, ty);
            const int a = top.a + below.a * (255 - top.a) / 255;
            auto mix = [&](uint8_t t, uint8_t b) {
                const int num = t * top.a * 255 + b * below.a * (255 - top.a);
                return static_cast<uint8_t>((num + a * 255 / 2) / (a * 255));
            };
            setPixel(tx, ty, {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
                              static_cast<uint8_t>(a)});
        }
    }
}

void Canvas::outlineShapes(const Rect& area, Rgba color)
{
    // Judged on the live canvas, a fresh outline pixel would count as part of the shape, and the
    // colour would run on to the right and downward.
    const Canvas copy = *this;  // decide from the shapes before any outline
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) {
            if (copy.pixel(x, y).a != 0) {
                continue;
            }
            // Neighbours outside the area do not count, so a shape in the next cell draws no
            // outline into this one.
            auto solid = [&](int px, int py) {
                return px >= area.left && py >= area.top && px < area.right && py < area.bottom &&
                       copy.pixel(px, py).a != 0;
            };
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
                setPixel(x, y, color);
            }
        }
    }
}

} // namespace imagekit
