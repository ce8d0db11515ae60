/*
 * Turns rows of characters into coloured blocks on a canvas. The constructor keeps the rows and
 * notes the longest, and draw looks up each character in the legend and fills one block for each
 * match.
 */
#include "tools/imagegen/PixelMap.h"

#include <algorithm>

namespace imagegen {
namespace {

const imagekit::Rgba* colourOf(const Legend& legend, char c)
{
    for (const auto& [key, colour] : legend) {
        if (key == c) {
            return &colour;
        }
    }
    return nullptr;
}

} // namespace

// rows_ holds views, not copies, so the text must outlive the map; string literals do.
PixelMap::PixelMap(std::initializer_list<std::string_view> rows) : rows_(rows)
{
    for (std::string_view row : rows_) {
        width_ = std::max(width_, static_cast<int>(row.size()));
    }
}

void PixelMap::draw(imagekit::Canvas& canvas, int x, int y, const Legend& legend, int scale) const
{
    for (int row = 0; row < height(); ++row) {
        for (int column = 0; column < static_cast<int>(rows_[row].size()); ++column) {
            const imagekit::Rgba* colour = colourOf(legend, rows_[row][column]);
            if (colour != nullptr) {
                canvas.fillRect({x + column * scale, y + row * scale, x + (column + 1) * scale,
                                 y + (row + 1) * scale},
                                *colour);
            }
        }
    }
}

} // namespace imagegen
