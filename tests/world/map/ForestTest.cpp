// The generator's parts on a map of its own (no world, so no objects): the
// smoothing pass, the ore deposits, the two midpoint fillers and the ground
// tests, checked against cell types set by hand.
#include "world/map/Forest.h"

#include "support/RandomDraws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Exercises the map generator's separate steps by calling them directly on a Forest that each test
// gets new from the fixture. The smoothing, ore and filler tests pass in flat row-by-row buffers
// they own, so the map lends only its methods and its random generator. The two ground tests
// instead write block types into the map's cells and must reset the map between cases. Where
// randomness matters, a test either counts the draws a call makes or seeds a second generator
// alike and recomputes the result. Sums are compared bit for bit, so the order of float additions
// is part of what is checked.
constexpr uint32_t kColumns = 128;
constexpr uint32_t kRows = 256;
constexpr uint32_t kCells = kColumns * kRows;

// Block types the cases use, by block.txt row.
constexpr uint32_t kPot = 2;
constexpr uint32_t kDirt = 3;
constexpr uint32_t kWoodenBox = 4;
constexpr uint32_t kAppleTree = 6;
constexpr uint32_t kLeaf = 7;
constexpr uint32_t kStone = 32;
constexpr uint32_t kCoalOre = 35;
constexpr uint32_t kTulip = 27;

// Row-major position in a flat buffer: (127, 255) gives 255 * 128 + 127 = 32767, the last cell. It
// takes the column first, while the height filler below takes its row first.
uint32_t index(uint32_t column, uint32_t row)
{
    return row * kColumns + column;
}

class ForestTest : public ::testing::Test {
protected:
    // Sets the type alone and leaves the cell's block link as it was, so it suits only checks that
    // read types. The coordinates must lie on the map, because getCell gives null beyond it and
    // the result is used at once.
    void put(uint32_t column, uint32_t row, uint32_t type) { map.getCell(column, row)->blockType = type; }

    Forest map;
};

// The cases pin down both the comparison and the visiting order. More filled neighbours than the
// threshold fills a cell, and exactly as many leaves it as it was. The mask is read and written in
// the same pass, so a cell's result depends on which neighbours were handled before it.
TEST_F(ForestTest, SmoothingRunsInPlaceColumnByColumnAndCountsTheEdgeAsFilled)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> setUp;
        uint32_t threshold;
        std::function<void(const std::vector<uint8_t>&)> check;
    };
    // Adds the bytes up, which equals the number of filled cells only while the mask holds nothing
    // but 0 and 1.
    const auto count = [](const std::vector<uint8_t>& mask) {
        uint32_t n = 0;
        for (uint8_t v : mask) {
            n += v;
        }
        return n;
    };
    const Case cases[] = {
        {"an empty mask grows only in the corners, which have five neighbours off the map",
         [](std::vector<uint8_t>&) {}, 4,
         [&](const std::vector<uint8_t>& mask) {
             // A corner has five neighbours off the map and 5 > 4 fills it. The next cell along an
             // edge has three off the map plus that grown corner, and 4 > 4 fails, so growth stops
             // there.
             EXPECT_EQ(count(mask), 4u);
             EXPECT_EQ(mask[index(0, 0)], 1);
             EXPECT_EQ(mask[index(127, 0)], 1);
             EXPECT_EQ(mask[index(0, 255)], 1);
             EXPECT_EQ(mask[index(127, 255)], 1);
         }},
        {"in place, each cell sees the ones already grown: a low threshold fills everything",
         [](std::vector<uint8_t>&) {}, 3, [&](const std::vector<uint8_t>& mask) { EXPECT_EQ(count(mask), kCells); }},
        {"a frame of solid border survives and the empty inside stays empty",
         [](std::vector<uint8_t>& mask) {
             for (uint32_t c = 0; c < kColumns; ++c) {
                 mask[index(c, 0)] = 1;
                 mask[index(c, 255)] = 1;
             }
             for (uint32_t r = 0; r < kRows; ++r) {
                 mask[index(0, r)] = 1;
                 mask[index(127, r)] = 1;
             }
         },
         5,
         [&](const std::vector<uint8_t>& mask) {
             // Two full rows of 128, plus two columns of 254 because their end cells already
             // belong to the rows: 764 cells, the same as before the pass.
             EXPECT_EQ(count(mask), 2u * 128u + 2u * 254u);
             // Three neighbours off the map and two along the border make exactly five, which
             // keeps a filled cell filled.
             EXPECT_EQ(mask[index(0, 100)], 1);
             // The empty cell (1, 1) also has exactly five filled neighbours, three in row 0 and
             // two more in column 0, and stays empty. Together with the check above this shows
             // that a tie changes nothing.
             EXPECT_EQ(mask[index(1, 1)], 0);
         }},
        {"columns go first: (10, 10) still sees its north-east neighbour before that one dies",
         [](std::vector<uint8_t>& mask) {
             // Columns 0 to 9 are solid, so (10, 10) starts with three filled neighbours to the
             // west. The three single cells set below raise that to six, just over the threshold
             // of 5.
             for (uint32_t r = 0; r < kRows; ++r) {
                 for (uint32_t c = 0; c <= 9; ++c) {
                     mask[index(c, r)] = 1;
                 }
             }
             mask[index(10, 11)] = 1;
             mask[index(11, 11)] = 1;
             mask[index(11, 9)] = 1;  // alone: dies, but only after (10, 10) is done
         },
         5,
         [&](const std::vector<uint8_t>& mask) {
             EXPECT_EQ(mask[index(11, 9)], 0);
             // A pass going row by row would clear (11, 9) first and leave (10, 10) with five
             // neighbours, a tie that keeps it empty. This expectation therefore fails if the two
             // loops are swapped.
             EXPECT_EQ(mask[index(10, 10)], 1) << "six filled neighbours, the north-east one still old";
             // Handled just before (10, 10) in the same column, so that neighbour is still empty.
             // Three cells to the west and (11, 9) make only four.
             EXPECT_EQ(mask[index(10, 9)], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> mask(kCells, 0);
        c.setUp(mask);
        Forest::smoothCells(mask, c.threshold);
        c.check(mask);
    }
}

TEST_F(ForestTest, ADepositOutsideItsLimitsWritesAndDrawsNothing)
{
    struct Case {
        uint32_t w, h, cx, cy, type;
    };
    // Each row breaks one limit and keeps the others: sizes from 1 to 127 by 255, a centre on the
    // map, and a type below 78. The last row uses the largest unsigned column, which a limit check
    // must catch before any arithmetic can wrap it round.
    const Case cases[] = {
        {0, 6, 64, 64, kCoalOre},   {6, 0, 64, 64, kCoalOre},   {128, 6, 64, 64, kCoalOre},
        {6, 256, 64, 64, kCoalOre}, {6, 6, 128, 64, kCoalOre},  {6, 6, 64, 256, kCoalOre},
        {6, 6, 64, 64, 78},         {6, 6, 0xFFFFFFFF, 3, kCoalOre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at (" << c.cx << ", " << c.cy << ") type "
                                        << c.type);
        std::vector<uint32_t> types(kCells, kDirt);
        // Counting draws matters as much as the cells: a rejected deposit that still drew would
        // shift every later random choice and so change the world a seed gives.
        EXPECT_EQ(drawsOf(map.getRandom(), [&] { map.placeOreBlob(types, c.w, c.h, c.cx, c.cy, c.type); }), 0);
        EXPECT_EQ(types, std::vector<uint32_t>(kCells, kDirt));
    }
    // The largest deposit inside the limits still works.
    std::vector<uint32_t> types(kCells, kDirt);
    map.placeOreBlob(types, 127, 255, 127, 255, 77);
    EXPECT_EQ(types[index(127, 255)], 77u);
}

TEST_F(ForestTest, ADepositStaysInsideItsRectangleAndTheMap)
{
    struct Case {
        const char* name;
        uint32_t w, h, cx, cy;
    };
    const Case cases[] = {
        {"in the open", 9, 8, 64, 100},
        {"centred at column 0: only its right half", 8, 7, 0, 100},
        {"centred at column 0, odd width", 9, 10, 0, 50},
        {"on the last column", 8, 8, 127, 30},
        {"in the top-left corner", 10, 10, 0, 0},
        {"in the bottom-right corner", 7, 9, 127, 255},
        {"one column wide", 1, 6, 40, 40},
        {"one row high", 6, 1, 40, 40},
        {"a single cell", 1, 1, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> types(kCells, 0);
        map.placeOreBlob(types, c.w, c.h, c.cx, c.cy, kCoalOre);
        // The deposit's cells start half its size (a whole 1) before the centre.
        const int64_t left = int64_t{c.cx} - (c.w == 1 ? 1 : c.w / 2);
        const int64_t top = int64_t{c.cy} - (c.h == 1 ? 1 : c.h / 2);
        uint32_t written = 0;
        for (uint32_t i = 0; i < kCells; ++i) {
            if (types[i] == 0) {
                continue;
            }
            ++written;
            const int64_t column = i % kColumns;
            const int64_t row = i / kColumns;
            EXPECT_EQ(types[i], kCoalOre);
            EXPECT_TRUE(column >= left && column < left + c.w && row >= top && row < top + c.h)
                << "(" << column << ", " << row << ") lies outside the deposit";
        }
        // Deposits one cell wide or high are held only to the bounds above; this check does not
        // require them to write anything.
        if (c.w > 1 && c.h > 1) {
            EXPECT_GT(written, 0u) << "the centre is rich enough to show";
        }
        if (c.cx == 0 && c.w > 1) {
            for (uint32_t r = 0; r < kRows; ++r) {
                // Starts at the first column past the right half: 4 for width 8, 5 for width 9. A
                // negative column that was not dropped would show up at the far end of the row
                // above, as column -1 of row 100 is index 12799, which is (127, 99).
                for (uint32_t col = c.w - c.w / 2; col < kColumns; ++col) {
                    ASSERT_EQ(types[index(col, r)], 0u) << "column " << col << " row " << r;
                }
            }
        }
    }
}

TEST_F(ForestTest, ThePlasmaFillerDrawsAtEverySubdivisionAndSumsItsCornersTopFirst)
{
    // Marks cells not yet written. The fills that test for it keep their values between 0 and 1,
    // so a written cell cannot equal it.
    constexpr float kNone = -7.0f;
    {
        SCOPED_TRACE("one column, six rows: five subdivisions, six values");
        std::vector<float> buffer(3 * 8, kNone);
        const auto column = [&] { map.fillPlasma(buffer, 3, 0.0f, 1.0f, 0.1f, 1, 1, 1, 6, 0.3f, 0.3f, 0.7f, 0.7f); };
        // Splitting a strip in two until single cells remain takes one split fewer than there are
        // cells, so six cells need five splits. A draw is made at each one, even though a strip
        // has no real centre.
        EXPECT_EQ(drawsOf(map.getRandom(), column), 5);
        for (uint32_t y = 0; y < 8; ++y) {
            for (uint32_t x = 0; x < 3; ++x) {
                const bool inside = x == 1 && y >= 1 && y <= 6;
                EXPECT_EQ(buffer[y * 3 + x] != kNone, inside) << "(" << x << ", " << y << ")";
            }
        }
        const auto row = [&] { map.fillPlasma(buffer, 3, 0.0f, 1.0f, 0.1f, 0, 0, 6, 1, 0.3f, 0.3f, 0.7f, 0.7f); };
        EXPECT_EQ(drawsOf(map.getRandom(), row), 5) << "one row, six columns likewise";
    }
    {
        SCOPED_TRACE("a single cell: top-left, top-right, bottom-left, bottom-right in that order");
        // 1 + 2^-24 rounds back to 1, so only this order gives exactly 0.
        std::vector<float> buffer(1, kNone);
        const auto one = [&] { map.fillPlasma(buffer, 1, 0.0f, 1.0f, 0.1f, 0, 0, 1, 1, 1.0f, 0x1p-24f, -1.0f, 0.0f); };
        // A single cell is just the average of its four corner values and needs no displacement,
        // so it draws nothing.
        EXPECT_EQ(drawsOf(map.getRandom(), one), 0);
        EXPECT_EQ(buffer[0], 0.0f);
    }
    {
        SCOPED_TRACE("2 x 2: each quarter gets its corner, two edge midpoints and the centre");
        const float tl = 0.1f, tr = 0.9f, bl = 0.3f, br = 0.6f;
        std::vector<float> buffer(4, kNone);
        map.getRandom().seed(9);
        map.fillPlasma(buffer, 2, -10.0f, 10.0f, 0.1f, 0, 0, 2, 2, tl, tr, bl, br);
        // Seeded like the map's generator, this one yields the same displacement, so the expected
        // values can be worked out outside the filler.
        Random reference;
        reference.seed(9);
        const float r = reference.nextSigned(0.1f);
        // The brackets fix the rounding and must match the filler's order. Here the corners sum to
        // 1.9, so the centre is 0.475 plus the draw. The limits of -10 and 10 are wide enough
        // never to clip it.
        const float centre = r + (((tl + tr) + bl) + br) * 0.25f;
        const float top = (tl + tr) * 0.5f, left = (tl + bl) * 0.5f;
        const float right = (tr + br) * 0.5f, bottom = (bl + br) * 0.5f;
        // The quarter's own corners in the same order: 0.1, the top midpoint 0.5, the left
        // midpoint 0.2 and the centre. With a draw of 0 that would be 1.275 / 4, about 0.319.
        EXPECT_EQ(buffer[0], (((tl + top) + left) + centre) * 0.25f);
        EXPECT_EQ(buffer[1], (((top + tr) + centre) + right) * 0.25f);
        EXPECT_EQ(buffer[2], (((left + centre) + bl) + bottom) * 0.25f);
        EXPECT_EQ(buffer[3], (((centre + right) + bottom) + br) * 0.25f);
    }
    {
        SCOPED_TRACE("the centre is held between lo and hi");
        std::vector<float> buffer(4, kNone);
        // Equal limits leave 0.5 as the one allowed centre, so whatever is drawn, each midpoint
        // and cell must come out as exactly 0.5.
        map.fillPlasma(buffer, 2, 0.5f, 0.5f, 0.1f, 0, 0, 2, 2, 0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(buffer, std::vector<float>(4, 0.5f));
    }
    {
        SCOPED_TRACE("writes past the buffer are dropped");
        std::vector<float> buffer(2, kNone);
        // With a stride of 1, the 2 x 4 area maps to indices 0 to 4, but the buffer has two
        // entries. Both must be filled and the rest skipped.
        map.fillPlasma(buffer, 1, 0.0f, 1.0f, 0.1f, 0, 0, 2, 4, 0.3f, 0.3f, 0.3f, 0.3f);
        EXPECT_NE(buffer[0], kNone);
        EXPECT_NE(buffer[1], kNone);
    }
}

TEST_F(ForestTest, TheHeightFillerDrawsOncePerSquareAndSumsItsCornersLeftFirst)
{
    constexpr float kNone = -7.0f;
    {
        SCOPED_TRACE("a 16 x 16 patch: 85 values, each of its 256 cells written");
        std::vector<float> heights(kCells, kNone);
        EXPECT_EQ(drawsOf(map.getRandom(), [&] {
                      // The start is given as row 32, then column 48, and the corner values run
                      // top-left, bottom-left, top-right, bottom-right. Both orders differ from
                      // fillPlasma, so arguments cannot be copied from one call to the other.
                      map.fillHeightPatch(heights, kColumns, 1, 0.0f, 1.0f, 32, 48, 16, 0.5f, 0.5f, 0.5f, 0.5f);
                  }),
                  85);
        for (uint32_t i = 0; i < kCells; ++i) {
            const uint32_t column = i % kColumns;
            const uint32_t row = i / kColumns;
            const bool inside = column >= 48 && column < 64 && row >= 32 && row < 48;
            ASSERT_EQ(heights[i] != kNone, inside) << "(" << column << ", " << row << ")";
            if (inside) {
                ASSERT_GE(heights[i], 0.0f);
                ASSERT_LE(heights[i], 1.0f);
            }
        }
    }
    {
        SCOPED_TRACE("a single cell: top-left, bottom-left, top-right, bottom-right in that order");
        std::vector<float> heights(1, kNone);
        map.fillHeightPatch(heights, 1, 1, 0.0f, 1.0f, 0, 0, 1, 1.0f, -1.0f, 0x1p-24f, 0.0f);
        // Adding the left corners first cancels 1 and -1, so the tiny 2^-24 survives and a quarter
        // of it is 2^-26. Top first would lose it to rounding and give 0.
        EXPECT_EQ(heights[0], 0x1p-26f);
    }
    {
        SCOPED_TRACE("2 x 2 in a wider field: each quarter gets its corner, two edge midpoints and the centre");
        const float tl = 0.1f, bl = 0.3f, tr = 0.9f, br = 0.6f;
        std::vector<float> heights(4 * 3, kNone);
        map.getRandom().seed(9);
        map.fillHeightPatch(heights, 4, 1, -10.0f, 10.0f, 1, 2, 2, tl, bl, tr, br);
        Random reference;
        reference.seed(9);
        const float r = reference.nextSigned(0.1f);
        const float centre = r + (((tl + bl) + tr) + br) * 0.25f;
        const float left = (tl + bl) * 0.5f, bottom = (bl + br) * 0.5f;
        const float top = (tl + tr) * 0.5f, right = (tr + br) * 0.5f;
        EXPECT_EQ(heights[1 * 4 + 2], (((tl + left) + top) + centre) * 0.25f);
        EXPECT_EQ(heights[2 * 4 + 2], (((left + bl) + centre) + bottom) * 0.25f);
        EXPECT_EQ(heights[1 * 4 + 3], (((top + centre) + tr) + right) * 0.25f);
        EXPECT_EQ(heights[2 * 4 + 3], (((centre + bottom) + right) + br) * 0.25f);
        // The patch starts at row 1, column 2 of a field four wide, so the field's first cell must
        // keep its marker.
        EXPECT_EQ(heights[0], kNone);
    }
    {
        SCOPED_TRACE("a patch hanging over the field's edge writes only inside it");
        std::vector<float> heights(8 * 8, kNone);
        // The square covers rows and columns 4 to 11 of a field that ends at 7, so only its
        // top-left 4 x 4 part can be stored.
        map.fillHeightPatch(heights, 8, 1, 0.0f, 1.0f, 4, 4, 8, 0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_NE(heights[7 * 8 + 7], kNone);
        EXPECT_EQ(heights[3 * 8 + 3], kNone);
    }
}

TEST_F(ForestTest, SolidGroundIsLookedForInTheTwoCellsSouthOrNorth)
{
    struct Case {
        const char* name;
        int32_t rowOffset;  // where the block is, from the probe at (20, 20)
        uint32_t type;
        bool below, above;
    };
    const Case cases[] = {
        {"nothing around", 0, 0, false, false},
        {"dirt one south", 1, kDirt, true, false},
        {"stone two south", 2, kStone, true, false},
        {"ore three south is too far", 3, kCoalOre, false, false},
        {"stone one north", -1, kStone, false, true},
        {"dirt two north", -2, kDirt, false, true},
        {"three north is too far", -3, kDirt, false, false},
        {"a pot one south is no ground", 1, kPot, false, false},
        {"a leaf one north is no ground", -1, kLeaf, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the block the previous case placed, which could otherwise answer for this one.
        map.reset();
        if (c.type) {
            put(20, static_cast<uint32_t>(20 + c.rowOffset), c.type);
        }
        EXPECT_EQ(map.hasSolidBelow(20, 20), c.below);
        EXPECT_EQ(map.hasSolidAbove(20, 20), c.above);
    }
    map.reset();
    put(5, 1, kDirt);
    put(6, 254, kDirt);
    // The dirt at (5, 1) lies south of this probe, so the answer also shows that the search does
    // not turn round at the edge.
    EXPECT_FALSE(map.hasSolidAbove(5, 0)) << "nothing north of the top row";
    EXPECT_TRUE(map.hasSolidAbove(5, 2));
    EXPECT_FALSE(map.hasSolidBelow(6, 255)) << "nothing south of the bottom row";
    EXPECT_TRUE(map.hasSolidBelow(6, 253));
    // Probes off the map answer false instead of failing.
    EXPECT_FALSE(map.hasSolidBelow(128, 10));
    EXPECT_FALSE(map.hasSolidBelow(5, 256));
    EXPECT_FALSE(map.hasSolidAbove(128, 10));
}

TEST_F(ForestTest, ASlimeStartsOnlyWhereNothingStandsInItsWay)
{
    struct Case {
        const char* name;
        // Row offsets from the probe at (20, 100), positive to the south, each with the block type
        // placed there.
        std::vector<std::pair<int32_t, uint32_t>> column20;
        bool accepted;
    };
    const Case cases[] = {
        {"open ground", {}, true},
        {"a seedling", {{0, 10}}, true},
        {"a flower", {{0, kTulip}}, true},
        {"a leaf", {{0, kLeaf}}, true},
        {"a pot", {{0, kPot}}, false},
        {"a box", {{0, kWoodenBox}}, false},
        {"a tree", {{0, kAppleTree}}, false},
        {"dirt", {{0, kDirt}}, false},
        {"a wall just south", {{1, kStone}}, false},
        {"a wall two south", {{2, kDirt}}, false},
        {"a wall just north", {{-1, kStone}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.reset();
        for (const auto& [offset, type] : c.column20) {
            put(20, static_cast<uint32_t>(100 + offset), type);
        }
        // Two things decide: what stands in the cell itself, where plants such as a flower or leaf
        // are let through, and solid ground up to two cells south. Ground to the north does not
        // count.
        EXPECT_EQ(map.acceptsEnemy(20, 100), c.accepted);
    }
    EXPECT_FALSE(map.acceptsEnemy(128, 100));
}

}  // namespace
