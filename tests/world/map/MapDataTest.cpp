// The map cells: grid, neighbours and centres, the cover look-up with
// positions outside the map, emptying the map, and the neighbour walk a
// block's removal starts.
#include "world/map/Forest.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

// Checks the grid that the generator and the blocks build on, using a new map for each test and no
// real blocks or tiles. Cells are linked to placeholder addresses, which is enough because the
// code under test only stores, compares, clears or passes on these pointers. The neighbour walk
// reports through a refresh function installed for all cells at once, so its test records the
// calls in a shared list and puts the earlier function back afterwards.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Stand-ins that the cells only link; never dereferenced.
std::array<char, 8> blockTokens;
std::array<char, 8> tileTokens;
// Turns the address of one byte into a distinct pointer that serves purely as an identity. The
// number must be from 0 to 7, and nothing may read through the result.
Block::Block* blockToken(int i)
{
    return reinterpret_cast<Block::Block*>(&blockTokens[static_cast<size_t>(i)]);
}
Tile::Tile* tileToken(int i)
{
    return reinterpret_cast<Tile::Tile*>(&tileTokens[static_cast<size_t>(i)]);
}

class MapDataTest : public ::testing::Test {
protected:
    Forest map;
};

TEST_F(MapDataTest, CellsKnowTheirPlaceAndTheirNeighboursInsideTheGrid)
{
    using N = MassData;
    struct Case {
        uint32_t column, row;
        // Neighbour indices north first, clockwise; -1 beyond the edge.
        std::array<int64_t, 8> neighbours;
    };
    // The edge cases guard against wrapping: one past (127, 0) is index 128, which is column 0 of
    // the next row, so its east neighbour must be null and not that cell.
    const Case cases[] = {
        {0, 0, {-1, -1, 1, 129, 128, -1, -1, -1}},
        {127, 255, {32767 - 128, -1, -1, -1, -1, -1, 32766, 32767 - 129}},
        {127, 0, {-1, -1, -1, -1, 255, 254, 126, -1}},
        {0, 255, {32640 - 128, 32640 - 127, 32641, -1, -1, -1, -1, -1}},
        {1, 1, {1, 2, 130, 258, 257, 256, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.column << ", " << c.row << ")");
        const MassData* cell = map.getCell(c.column, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->index, c.row * 128 + c.column);
        EXPECT_EQ(cell->column, c.column);
        EXPECT_EQ(cell->row, c.row);
        for (uint32_t n = 0; n < N::kNeighbourCount; ++n) {
            const MassData* expected = c.neighbours[n] < 0 ? nullptr : map.getCell(static_cast<uint32_t>(c.neighbours[n]));
            EXPECT_EQ(cell->neighbours[n], expected) << "neighbour " << n;
        }
    }
    const MassData* cell = map.getCell(64, 252);
    // Cells are 32 units wide and the centre adds half of that: 64 * 32 + 16 = 2064 and 252 * 32 +
    // 16 = 8080.
    EXPECT_EQ(cell->centre.x, 2064.0f);
    EXPECT_EQ(cell->centre.y, 0.0f);
    EXPECT_EQ(cell->centre.z, 8080.0f);
    EXPECT_EQ(map.getCell(32768), nullptr);
    // Column 128 of row 0 would be index 128, a valid cell, so the column has to be checked by
    // itself and not just the combined index.
    EXPECT_EQ(map.getCell(128, 0), nullptr);
    EXPECT_EQ(map.getCell(0, 256), nullptr);
    EXPECT_EQ(map.getCellCount(), 32768u);
    EXPECT_EQ(map.getWorldSize().x, 4096.0f);
    EXPECT_EQ(map.getWorldSize().z, 8192.0f);
    EXPECT_EQ(map.getCellCounts().x, 128.0f);
    EXPECT_EQ(map.getCellCounts().z, 256.0f);
}

// The covered cells are chosen so that a wrong conversion gives a wrong answer. Position (4106,
// 40) falls in column 128 of row 1, which as a bare index would be 256, a covered cell, yet the
// result must be false.
TEST_F(MapDataTest, CoverIsReadFromTheCellUnderThePositionAndNeverOutsideTheMap)
{
    map.getCell(128)->coverCount = 1;  // column 0, row 1
    map.getCell(256)->coverCount = 2;  // where column 128 of row 1 would wrap to
    map.getCell(32767)->coverCount = 1;
    map.getCell(300)->coverAboveCount = 3;  // column 44, row 2: the second counter does not cover
    struct Case {
        float x, z;
        bool covered;
    };
    const Case cases[] = {
        {-10.0f, 40.0f, true},   // column 0 by truncation toward zero
        {10.0f, 40.0f, true},    {31.9f, 63.9f, true},     {-40.0f, 40.0f, false},
        {4106.0f, 40.0f, false}, {10.0f, 8200.0f, false},  {4095.0f, 8191.0f, true},
        {4096.0f, 8191.0f, false}, {0.0f, -10.0f, false},  {kNaN, 40.0f, false},
        {-1e30f, 1e30f, false},  {44.0f * 32.0f + 1.0f, 2.0f * 32.0f + 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.isCovered(Vector3{c.x, 0.0f, c.z}), c.covered) << "(" << c.x << ", " << c.z << ")";
    }
    EXPECT_EQ(map.cellAt(-10.0f, 40.0f), map.getCell(128));
    EXPECT_EQ(map.cellAt(4106.0f, 40.0f), nullptr);
}

TEST_F(MapDataTest, ResetEmptiesEveryCellAndReseedsTheGenerator)
{
    map.generate(77);
    EXPECT_EQ(map.getSeed(), 77u);
    Forest again;
    again.generate(77);
    EXPECT_EQ(map.getRandom().next(), again.getRandom().next()) << "the generator starts from the seed";

    // Gives each field a value other than its empty one, so that a field reset forgets is noticed.
    // The links are placeholders, so reset may clear them but not follow them.
    for (uint32_t i = 0; i < map.getCellCount(); ++i) {
        MassData* cell = map.getCell(i);
        cell->coverCount = i + 1;
        cell->coverAboveCount = 2;
        cell->tileVariant = 7;
        cell->tile = tileToken(static_cast<int>(i % 8));
        cell->blockType = 5;
        cell->block = blockToken(static_cast<int>(i % 8));
    }
    map.reset();
    EXPECT_EQ(map.getSeed(), 0u);
    Random expected0;
    expected0.seed(0);
    // The draw above had already moved this generator on, so it matches a newly seeded one only if
    // reset seeds it again.
    EXPECT_EQ(map.getRandom().next(), expected0.next());
    for (uint32_t i = 0; i < map.getCellCount(); ++i) {
        const MassData* cell = map.getCell(i);
        ASSERT_EQ(cell->coverCount, 0u) << i;
        ASSERT_EQ(cell->coverAboveCount, 0u) << i;
        ASSERT_EQ(cell->tileVariant, 0u) << i;
        ASSERT_EQ(cell->tile, nullptr) << i;
        ASSERT_EQ(cell->blockType, 0u) << i;
        ASSERT_EQ(cell->block, nullptr) << i;
        ASSERT_EQ(cell->index, i) << "the grid itself stays";
    }
    // Reset empties what cells hold but must keep the links between them, since later walks rely
    // on those.
    EXPECT_NE(map.getCell(1, 1)->neighbours[MassData::NorthWest], nullptr);
}

std::vector<Block::Block*> refreshed;
// Keeps only the address, as the placeholder behind the reference is no real block. A plain
// function has nowhere of its own to store results, hence the shared list, which has to be cleared
// before each walk.
void recordRefresh(Block::Block& block)
{
    refreshed.push_back(&block);
}

TEST_F(MapDataTest, NotifyNeighboursRefreshesTheNeighbourBlocksNorthFirstClockwise)
{
    // Saves the installed function before the test replaces it and puts it back on leaving the
    // scope, even after an early return, so that other tests are unaffected.
    struct Restore {
        MassData::LookRefresh previous = MassData::installed();
        ~Restore() { MassData::install(previous); }
    } restore;
    MassData::install(&recordRefresh);
    refreshed.clear();

    // Cell (1, 1): blocks north-west, north, east, south and south-west;
    // none in the others nor in the cell itself.
    MassData* centre = map.getCell(1, 1);
    // The cell's own block must not turn up in the first walk. It is needed again later, when the
    // corner cell finds it to the south-east.
    centre->block = blockToken(7);
    // Listed out of order on purpose: the tokens rise clockwise from north, so the sorted result
    // below can only come from the order of the walk.
    const std::array<std::pair<MassData::Neighbour, int>, 5> placed = {{
        {MassData::SouthWest, 5}, {MassData::North, 0}, {MassData::NorthWest, 6}, {MassData::South, 4},
        {MassData::East, 2},
    }};
    for (const auto& [slot, token] : placed) {
        centre->neighbours[slot]->block = blockToken(token);
    }
    centre->notifyNeighbours();
    EXPECT_EQ(refreshed, (std::vector<Block::Block*>{blockToken(0), blockToken(2), blockToken(4), blockToken(5),
                                                       blockToken(6)}));

    // A corner cell walks only the neighbours it has: east (cell 1), south-east
    // (the centre) and south (empty).
    refreshed.clear();
    map.getCell(0)->notifyNeighbours();
    // Cell 1 is also the north neighbour of (1, 1) and so still holds token 0 from above.
    EXPECT_EQ(refreshed, (std::vector<Block::Block*>{blockToken(0), blockToken(7)}));

    // Without a refresh installed nothing is called.
    refreshed.clear();
    MassData::install(nullptr);
    // The neighbours still hold their blocks, so an empty list shows that the missing function was
    // skipped and not that there was nothing to refresh.
    centre->notifyNeighbours();
    EXPECT_TRUE(refreshed.empty());
}

}  // namespace
