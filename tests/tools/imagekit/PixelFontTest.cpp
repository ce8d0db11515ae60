/*
 * Checks the bitmap font from its glyph table up to the pixels it draws. The table test reads
 * glyph rows directly, while the others draw on small canvases and compare pixels or returned
 * positions. Text measuring and text drawing are held against each other, so a change to spacing
 * or scaling has to be made in both.
 */
#include "tools/imagekit/PixelFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using imagekit::Canvas;
using imagekit::Glyph;
using imagekit::PixelFont;

const std::string& everyCharacter()
{
    static const std::string all =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .,:;!?'\"-+=*/%#&()[]<>_";
    return all;
}

TEST(PixelFont, HasEveryCharacterOnceWithBitsInsideItsWidth)
{
    std::set<std::vector<uint8_t>> shapes;
    for (char c : everyCharacter()) {
        const Glyph* g = PixelFont::glyph(c);
        ASSERT_NE(g, nullptr) << "missing '" << c << "'";
        ASSERT_GE(g->width, 1);
        ASSERT_LE(g->width, 5);
        // The width joins the rows in the key, so two glyphs with equal bits but different widths
        // still count as distinct.
        std::vector<uint8_t> shape(g->rows, g->rows + PixelFont::kHeight);
        shape.push_back(g->width);
        EXPECT_TRUE(shapes.insert(shape).second) << "'" << c << "' looks like another glyph";
        for (int row = 0; row < PixelFont::kHeight; ++row) {
            // Only the low width bits of a row may be set: at width 4 a row must stay below 16.
            EXPECT_EQ(g->rows[row] >> g->width, 0) << "'" << c << "' row " << row;
        }
        if (c >= '0' && c <= '9') {
            EXPECT_EQ(g->width, 4) << "digits are 4 wide so numbers fit an advance of 5";
            for (int row = PixelFont::kCapHeight; row < PixelFont::kHeight; ++row) {
                EXPECT_EQ(g->rows[row], 0) << "'" << c << "' has no descender";
            }
        }
    }
    EXPECT_EQ(PixelFont::glyph('~'), nullptr);
}

TEST(PixelFont, TextWidthAndAdvanceAgree)
{
    Canvas canvas(64, 20);
    for (int scale : {1, 2}) {
        for (const char* text : {"", "1", "Lv 12%", "gjpqy"}) {
            const int end = PixelFont::drawText(canvas, 3, 0, text, imagekit::kOpaqueWhite, scale);
            const int width = PixelFont::textWidth(text, scale);
            // drawText returns the position for the next character, one spacing past what
            // textWidth measures; empty text leaves it at the start. At scale 1, "10" measures 9
            // and would end at 3 + 9 + 1 = 13 if spacing is 1.
            EXPECT_EQ(end - 3, std::strlen(text) == 0 ? 0 : width + PixelFont::kSpacing * scale)
                << text << " at " << scale;
        }
    }
    EXPECT_EQ(PixelFont::textWidth("10", 1), 4 + 1 + 4);
    EXPECT_EQ(PixelFont::textWidth("~", 1), PixelFont::textWidth("?", 1));
}

TEST(PixelFont, ScaleTwoIsScaleOneWithDoubledPixels)
{
    const std::string text = "Ag0%";
    const int width = PixelFont::textWidth(text, 1);
    Canvas one(width, PixelFont::kHeight), two(2 * width, 2 * PixelFont::kHeight);
    PixelFont::drawText(one, 0, 0, text, imagekit::kOpaqueWhite, 1);
    PixelFont::drawText(two, 0, 0, text, imagekit::kOpaqueWhite, 2);
    int drawn = 0;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            EXPECT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << x << "," << y;
            drawn += two.pixel(x, y).a != 0;
        }
    }
    // Two blank canvases would also match pixel for pixel, so something must have been drawn.
    EXPECT_GT(drawn, 0);
}

TEST(PixelFont, GlyphBitsLandWhereTheRowsSay)
{
    Canvas canvas(6, 9);
    PixelFont::drawChar(canvas, 1, 0, '1', imagekit::kOpaqueWhite);
    // '1' is ..#. / .##. / ..#. x4 / .###
    EXPECT_NE(canvas.pixel(3, 0).a, 0);
    // Drawing at x = 1 puts glyph columns 0 to 3 on canvas columns 1 to 4. The top row's dot is in
    // column 2, so at x = 3; a mirrored glyph would light x = 2 instead.
    EXPECT_EQ(canvas.pixel(2, 0).a, 0);
    EXPECT_NE(canvas.pixel(2, 1).a, 0);
    EXPECT_NE(canvas.pixel(4, 6).a, 0);
    EXPECT_EQ(canvas.pixel(1, 6).a, 0);
    EXPECT_EQ(canvas.pixel(3, 7).a, 0);
}

} // namespace
