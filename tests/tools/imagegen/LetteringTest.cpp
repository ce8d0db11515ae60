/*
 * Checks how text is fitted into cells: the scale is chosen first, from the text, its edge and the
 * cell, and draw then places the word at that scale or reports that it does not fit. Sizes are
 * counted in font pixels, which become squares of scale by scale canvas pixels, edges included.
 * The tests look at the ink on small canvases rather than at whole pictures, and a misfit is also
 * visible through a count shared by all drawing. Item names and their spacing are checked at the
 * end.
 */
#include "tools/imagegen/ItemNames.h"
#include "tools/imagegen/Lettering.h"
#include "tools/imagekit/PixelFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using imagegen::Lettering;
using imagegen::TextCell;
using imagegen::TextEdge;
using imagegen::TextLook;
using imagekit::Canvas;
using imagekit::Rect;
using imagekit::Rgba;

constexpr Rgba kFace{250, 250, 250, 255};
constexpr Rgba kEdge{10, 20, 30, 255};

// The rows and columns that hold any drawn pixel.
Rect inkBox(const Canvas& canvas)
{
    // Starts inside out so that the first drawn pixel sets all four sides. Right and bottom are
    // exclusive, so width and height count columns and rows.
    Rect box{canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y).a != 0) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

TEST(Lettering, LargestScaleCountsDescendersAndEdges)
{
    const struct {
        const char* text;
        TextEdge edge;
        int width, height, scale;
    } cases[] = {
        {"BAG", TextEdge::None, 72, 16, 2},        // 17 x 7 at scale 1
        {"Bag", TextEdge::None, 72, 16, 1},        // the g needs 9 rows: 18 at scale 2
        {"QUARNDELVE", TextEdge::Drop, 175, 35, 3},  // 58 wide, 8 high
        {"QUARNDELVE", TextEdge::Drop, 173, 35, 2},
        {"Back", TextEdge::None, 42, 32, 2},       // exactly 21 x 2
        {"Back", TextEdge::Shadow, 42, 32, 1},     // the shadow needs one more column
        {"Off", TextEdge::Outline, 17, 9, 1},      // 15 + 2 wide, 7 + 2 high
        {"Off", TextEdge::Outline, 16, 9, 0},      // too narrow even at scale 1
        {"", TextEdge::None, 50, 50, 0},
    };
    for (const auto& c : cases) {
        // The scale is the smaller of the whole quotients for width and height. BAG in 72 x 16
        // gives 72 / 17 = 4 and 16 / 7 = 2, hence 2. QUARNDELVE needs 3 * 58 = 174 columns for
        // scale 3, so 175 is enough and 173 is not. A result of 0 means that no scale fits or that
        // there is no text.
        EXPECT_EQ(Lettering::largestScale(c.text, c.edge, c.width, c.height), c.scale)
            << c.text << " in " << c.width << "x" << c.height;
    }
}

TEST(Lettering, AGroupTakesTheScaleItsTightestCellAllows)
{
    const std::vector<TextCell> cells = {
        {"wide", {0, 0, 200, 32}, "Game", "rows"},       // alone: 4
        {"narrow", {0, 32, 100, 64}, "Options", "rows"},  // alone: 2
        {"other", {0, 64, 200, 96}, "Quit", "other"},
        {"capped", {0, 96, 16, 128}, "1", "digits", 2},  // 16 / 4 would allow 4
    };
    // Words of one group are drawn equally large, so Options holds Game down to 2. Quit is in
    // another group and keeps 4, the last cell is held to 2 by its own cap, and an unknown group
    // gives 0.
    EXPECT_EQ(Lettering::groupScale(cells, "rows", TextEdge::None), 2);
    EXPECT_EQ(Lettering::groupScale(cells, "other", TextEdge::None), 4);
    EXPECT_EQ(Lettering::groupScale(cells, "digits", TextEdge::None), 2);
    EXPECT_EQ(Lettering::groupScale(cells, "missing", TextEdge::None), 0);
}

TEST(Lettering, WordsOfOneScaleShareTheirBaselineWhateverHangsBelow)
{
    // "Ab" and "Ag" in cells of one height: the A is drawn on the same rows.
    Canvas plain(40, 32), hanging(40, 32);
    ASSERT_TRUE(Lettering::draw(plain, {0, 0, 40, 32}, "Ab", 2, {kFace}));
    ASSERT_TRUE(Lettering::draw(hanging, {0, 0, 40, 32}, "Ag", 2, {kFace}));
    const int aWidth = imagekit::PixelFont::glyph('A')->width * 2;
    int rows = 0;
    for (int y = 0; y < 32; ++y) {
        // Covers the A and one more font pixel, which is 2 canvas pixels at this scale. Each word
        // is centred by its own width, so the two starting columns are worked out separately.
        for (int x = 0; x < aWidth + 2; ++x) {
            const int left = (40 - imagekit::PixelFont::textWidth("Ab", 2)) / 2;
            const int leftG = (40 - imagekit::PixelFont::textWidth("Ag", 2)) / 2;
            EXPECT_EQ(plain.pixel(left + x, y).a, hanging.pixel(leftG + x, y).a) << x << "," << y;
            // Counts drawn pixels so that two blank canvases cannot pass as equal.
            rows += plain.pixel(left + x, y).a != 0;
        }
    }
    EXPECT_GT(rows, 0);
    // The cap rows sit in the middle of the cell: (32 - 14) / 2 = 9.
    EXPECT_EQ(inkBox(plain).top, 9);
}

TEST(Lettering, TightCellsKeepDescendersInside)
{
    Canvas canvas(30, 9);
    // Centring the capitals would put their top at (9 - 7) / 2 = 1 and push the 9 rows of the g
    // one past the cell. The word has to move up to row 0 instead.
    EXPECT_TRUE(Lettering::draw(canvas, {0, 0, 30, 9}, "Ag", 1, {kFace}));
    const Rect box = inkBox(canvas);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 9);
}

TEST(Lettering, EdgesAreOneFontPixelAtEveryScale)
{
    // "I" at scale 3: the face is 9 pixels wide from column `left`.
    for (const auto& [edge, left, top, width, height] :
         {std::tuple{TextEdge::None, 0, 0, 9, 21}, std::tuple{TextEdge::Shadow, 0, 0, 12, 24},
          std::tuple{TextEdge::Drop, 0, 0, 9, 24}, std::tuple{TextEdge::Outline, 3, 3, 15, 27}}) {
        Canvas canvas(40, 40);
        const TextLook look{kFace, kEdge, edge, imagegen::TextAlign::Left};
        ASSERT_TRUE(Lettering::draw(canvas, {0, 0, 40, 40}, "I", 3, look));
        const Rect box = inkBox(canvas);
        EXPECT_EQ(box.width(), width) << int(edge);
        EXPECT_EQ(box.height(), height) << int(edge);
        // The face's top-left pixel; for the outline the edge colour is
        // the three columns before it.
        const int faceTop = box.top + top;
        EXPECT_EQ(canvas.pixel(box.left + left, faceTop), kFace) << int(edge);
        if (edge == TextEdge::Outline) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(canvas.pixel(box.left + x, faceTop), kEdge) << x;
            }
        }
        if (edge == TextEdge::Shadow) {
            // Below-right by three pixels: the bottom row ends three right of the face.
            EXPECT_EQ(canvas.pixel(box.right - 1, box.bottom - 1), kEdge);
            EXPECT_EQ(canvas.pixel(box.left, box.bottom - 1).a, 0);
        }
    }
}

TEST(Lettering, AWordThatDoesNotFitIsCounted)
{
    Canvas canvas(100, 40);
    // The count is never reset here, so the test compares differences from this starting value.
    const int before = Lettering::misfits();
    EXPECT_TRUE(Lettering::draw(canvas, {0, 0, 90, 16}, "Materials", 2, {kFace}));
    EXPECT_EQ(Lettering::misfits(), before);
    EXPECT_FALSE(Lettering::draw(canvas, {0, 0, 40, 16}, "Materials", 1, {kFace}));
    // At scale 2 the capitals alone need 14 rows and would fit, but the descender makes it 18.
    EXPECT_FALSE(Lettering::draw(canvas, {0, 20, 90, 34}, "Bag", 2, {kFace}));  // the g hangs out
    EXPECT_EQ(Lettering::misfits(), before + 2);
}

TEST(Lettering, ItemNamesGetASpaceBeforeEachInnerCapital)
{
    const struct {
        int id;
        const char* name;
        const char* lettered;
    } cases[] = {
        {0, "None", "None"},
        {1, "Apple", "Apple"},
        {24, "CopperOre", "Copper Ore"},
        {42, "AquamarineOre", "Aquamarine Ore"},
        {65, "AppleSeed", "Apple Seed"},
        {68, "GoldenMushroom", "Golden Mushroom"},
        {71, "Diamond", "Diamond"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(imagegen::ItemNames::name(c.id), c.name) << c.id;
        EXPECT_EQ(Lettering::spacedName(c.name), c.lettered);
    }
    // Ids outside the table, on either side, give an empty name.
    EXPECT_EQ(imagegen::ItemNames::name(72), "");
    EXPECT_EQ(imagegen::ItemNames::name(-1), "");
    // A capital that already follows a space gets no second one.
    EXPECT_EQ(Lettering::spacedName("Already Spaced"), "Already Spaced");
}

} // namespace
