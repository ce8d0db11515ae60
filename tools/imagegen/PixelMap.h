// Small pictures written out as rows of characters, one per pixel, with a
// legend that gives each character its colour ('.' and ' ' stay clear).
// Icons and sprites read best drawn this way, pixel by pixel.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace imagegen {

using Legend = std::vector<std::pair<char, imagekit::Rgba>>;

class PixelMap {
public:
    PixelMap(std::initializer_list<std::string_view> rows);

    int width() const { return width_; }
    int height() const { return static_cast<int>(rows_.size()); }

    // Draws the map with its top-left at (x, y), every pixel a scale x
    // scale block; characters missing from the legend are left clear.
    void draw(imagekit::Canvas& canvas, int x, int y, const Legend& legend, int scale = 1) const;

private:
    std::vector<std::string_view> rows_;
    int width_ = 0;
};

} // namespace imagegen
