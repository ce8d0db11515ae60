/*
 * Draws on canvases of a few pixels and compares the result with pictures typed as text, so that a
 * failure can be read directly. The text shows only whether a pixel has any alpha; where colour
 * matters, as in blending and outlining, single pixels are compared as well.
 */
#include "tools/imagekit/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using imagekit::Canvas;
using imagekit::Rect;
using imagekit::Rgba;

constexpr Rgba kInk{1, 2, 3, 255};

// The canvas as rows of '#' (drawn) and '.' (transparent).
std::string picture(const Canvas& canvas)
{
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Any alpha above zero counts as drawn, and each row ends in a line break, the last
            // one too.
            text += canvas.pixel(x, y).a != 0 ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

TEST(Canvas, ShapesCoverExactlyTheirPixels)
{
    struct Case {
        const char* name;
        void (*draw)(Canvas&);
        const char* expected;
    } cases[] = {
        {"rectangle, right and bottom exclusive", [](Canvas& c) { c.fillRect({1, 1, 4, 3}, kInk); },
         "......\n.###..\n.###..\n......\n"},
        {"rectangle clipped at every edge", [](Canvas& c) { c.fillRect({-2, -1, 9, 2}, kInk); },
         "######\n######\n......\n......\n"},
        {"outline", [](Canvas& c) { c.outlineRect({0, 0, 5, 4}, kInk); },
         "#####.\n#...#.\n#...#.\n#####.\n"},
        {"line with both ends", [](Canvas& c) { c.line(0, 0, 5, 2, kInk); },
         "##....\n..##..\n....##\n......\n"},
        {"line drawn backwards is the same line", [](Canvas& c) { c.line(5, 2, 0, 0, kInk); },
         "##....\n..##..\n....##\n......\n"},
        {"ellipse in a 6 x 4 box", [](Canvas& c) { c.fillEllipse({0, 0, 6, 4}, kInk); },
         ".####.\n######\n######\n.####.\n"},
        {"ellipse outline", [](Canvas& c) { c.outlineEllipse({0, 0, 6, 4}, kInk); },
         ".####.\n#....#\n#....#\n.####.\n"},  // thin: corners join diagonally
        {"empty rectangle draws nothing", [](Canvas& c) { c.fillRect({3, 3, 3, 5}, kInk); },
         "......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, so nothing drawn by one shape can show in the next.
        Canvas canvas(6, 4);
        c.draw(canvas);
        EXPECT_EQ(picture(canvas), c.expected) << c.name;
    }
}

TEST(Canvas, CirclesAreSymmetric)
{
    Canvas canvas(11, 11);
    // Radius 5 around (5, 5) spans 0 to 10, which is the whole canvas. Being equal under a
    // left-right mirror and under swapped x and y also gives the top-bottom symmetry.
    canvas.fillCircle(5, 5, 5, kInk);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            const bool on = canvas.pixel(x, y).a != 0;
            EXPECT_EQ(on, canvas.pixel(10 - x, y).a != 0) << x << "," << y;
            EXPECT_EQ(on, canvas.pixel(y, x).a != 0) << x << "," << y;
        }
    }
    EXPECT_NE(canvas.pixel(5, 0).a, 0);   // reaches the radius
    EXPECT_NE(canvas.pixel(0, 5).a, 0);
    EXPECT_EQ(canvas.pixel(0, 0).a, 0);   // corners stay out
}

TEST(Canvas, BlitComposesOrCopies)
{
    Canvas below(2, 1, Rgba{0, 0, 255, 255});
    Canvas top(2, 1, Rgba{255, 0, 0, 128});
    top.setPixel(1, 0, imagekit::kTransparent);

    Canvas over = below;
    over.blit(top, {0, 0, 2, 1}, 0, 0);
    // Red is 255 * 128 / 255 = 128, and the blue below keeps the remaining 127. The result stays
    // opaque because the pixel below was.
    EXPECT_EQ(over.pixel(0, 0), (Rgba{128, 0, 127, 255}));
    EXPECT_EQ(over.pixel(1, 0), (Rgba{0, 0, 255, 255})) << "transparent leaves the pixel";

    Canvas copied = below;
    copied.blit(top, {0, 0, 2, 1}, 0, 0, imagekit::BlitMode::Copy);
    // Copy replaces the pixel together with its alpha, so a transparent source pixel erases what
    // was there.
    EXPECT_EQ(copied.pixel(0, 0), (Rgba{255, 0, 0, 128}));
    EXPECT_EQ(copied.pixel(1, 0), imagekit::kTransparent);

    Canvas shifted(3, 2);
    // Only pixel (1, 0) of the source exists inside the rectangle, and it lands on (2, 1), the
    // last pixel of the target. The rest is clipped.
    shifted.blit(below, {1, 0, 5, 3}, 2, 1);  // source rect past the source and target past the edge
    EXPECT_EQ(picture(shifted), "...\n..#\n");
}

TEST(Canvas, OutlineShapesRingsWhatIsDrawnInsideTheArea)
{
    Canvas canvas(7, 5);
    canvas.setPixel(2, 2, kInk);
    canvas.setPixel(6, 2, kInk);  // outside the area: ignored, and never outlined
    canvas.outlineShapes({0, 0, 5, 5}, Rgba{9, 9, 9, 255});
    // The ring takes the four direct neighbours and leaves the diagonals empty. The drawn pixel
    // itself keeps its colour.
    EXPECT_EQ(picture(canvas), ".......\n..#....\n.###..#\n..#....\n.......\n");
    EXPECT_EQ(canvas.pixel(2, 2), kInk);
    EXPECT_EQ(canvas.pixel(2, 1), (Rgba{9, 9, 9, 255}));
}

} // namespace
