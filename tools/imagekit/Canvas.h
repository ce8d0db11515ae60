// An RGBA image to draw pixel art on. Rectangles are (left, top, right,
// bottom) with right and bottom exclusive, as the game's cell tables give
// them. Everything is clipped to the canvas.
#pragma once

#include <cstdint>
#include <vector>

namespace imagekit {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba kTransparent{0, 0, 0, 0};
constexpr Rgba kOpaqueWhite{255, 255, 255, 255};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class BlitMode { Copy, AlphaOver };

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = kTransparent);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA bytes, rows top to bottom.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    Rgba pixel(int x, int y) const;  // transparent outside
    void setPixel(int x, int y, Rgba color);

    void fillRect(const Rect& rect, Rgba color);
    void outlineRect(const Rect& rect, Rgba color);  // one pixel inside the edge
    void line(int x0, int y0, int x1, int y1, Rgba color);  // both ends included
    // The ellipse inscribed in the rectangle; a square gives a circle.
    void fillEllipse(const Rect& bounds, Rgba color);
    void outlineEllipse(const Rect& bounds, Rgba color);
    void fillCircle(int cx, int cy, int radius, Rgba color);

    // Copies `from` of the source with its top-left at (x, y). AlphaOver
    // composes with the pixels below; Copy replaces them, alpha and all.
    void blit(const Canvas& source, const Rect& from, int x, int y, BlitMode mode = BlitMode::AlphaOver);

    // Draws `color` on every transparent pixel of `area` that touches an
    // opaque one of it side-on: an outline around what is drawn there.
    void outlineShapes(const Rect& area, Rgba color);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void spanLine(int y, int x0, int x1, Rgba color);

    int width_;
    int height_;
    std::vector<uint8_t> bytes_;
};

} // namespace imagekit
