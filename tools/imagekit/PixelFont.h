// Our own bitmap font: digits, A-Z, a-z and basic punctuation, drawn from
// bit rows. Capitals and digits are 7 rows high; descenders take 2 more.
// Glyphs are 1 to 5 columns wide (digits 4, so numbers pack tightly), with
// one blank column between glyphs.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <cstdint>
#include <string_view>

namespace imagekit {

struct Glyph {
    char character;
    uint8_t width;
    uint8_t rows[9];  // bit (width - 1 - x) of rows[y] is column x
};

class PixelFont {
public:
    static constexpr int kCapHeight = 7;
    static constexpr int kHeight = 9;      // with descenders
    static constexpr int kSpacing = 1;

    // Null for a character the font does not have.
    static const Glyph* glyph(char c);

    // Width in pixels of the text at the scale, spacing included between
    // glyphs but not after the last one. Unknown characters count as '?'.
    static int textWidth(std::string_view text, int scale = 1);

    // Draws the glyph's top-left at (x, y), every bit a scale x scale block;
    // returns the x after its trailing space. Unknown characters draw '?'.
    static int drawChar(Canvas& canvas, int x, int y, char c, Rgba color, int scale = 1);
    static int drawText(Canvas& canvas, int x, int y, std::string_view text, Rgba color, int scale = 1);
};

} // namespace imagekit
