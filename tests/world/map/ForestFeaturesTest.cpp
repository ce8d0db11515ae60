// The feature attempts on the shared world's map, with real blocks: a tree
// needs room and places its leaves, boxes, pots, plants and mushrooms need
// open ground with no wall just south, the plant drawn picks its class, and
// a full block pool leaves every cell it could not fill empty.
#include "world/map/Forest.h"

#include "support/RandomDraws.h"
#include "support/SharedWorld.h"
#include "support/TestBlocks.h"
#include "world/block/Block.h"
#include "world/block/BlockFactory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kGrass = 1;
constexpr uint32_t kPot = 2;
constexpr uint32_t kDirt = 3;
constexpr uint32_t kWoodenBox = 4;
constexpr uint32_t kAppleTree = 6;
constexpr uint32_t kLeaf = 7;
constexpr uint32_t kMushroom = 9;
constexpr uint32_t kTulip = 27;
constexpr uint32_t kStone = 32;

struct Offset {
    int32_t dc, dr;
};

// The twelve leaf cells of a tree, from its cell.
constexpr Offset kLeafSpots[] = {{0, -1}, {0, -2}, {1, 0},  {2, 0},  {0, 1}, {0, 2},
                                 {-1, 0}, {-2, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

class ForestFeaturesTest : public SharedWorldTest {
protected:
    Forest& forest() const { return static_cast<Forest&>(*world().map); }
    MassData& cellAt(uint32_t column, uint32_t row) const { return *forest().getCell(column, row); }
    uint32_t typeAt(uint32_t column, uint32_t row) const { return cellAt(column, row).blockType; }
    // A real block of the type, linked into its cell.
    void put(uint32_t column, uint32_t row, uint32_t type)
    {
        ASSERT_NE(Block::create(static_cast<BlockType>(type), cellAt(column, row)), nullptr) << "type " << type;
    }
    uint32_t blockCount() const { return world().getPool(ObjectCategory::Blocks)->getActiveCount(); }
    // Every cell holds a block exactly when it names a type, and that block.
    void expectCellsConsistent() const
    {
        uint32_t linked = 0;
        for (uint32_t i = 0; i < forest().getCellCount(); ++i) {
            const MassData* cell = forest().getCell(i);
            ASSERT_EQ(cell->blockType != 0, cell->block != nullptr) << "cell " << i;
            if (cell->block) {
                ASSERT_EQ(cell->block->cell, cell);
                ASSERT_EQ(cell->block->type, cell->blockType);
                ++linked;
            }
        }
        EXPECT_EQ(linked, blockCount()) << "every block of the pool stands in its cell";
    }
};

TEST_F(ForestFeaturesTest, ATreeNeedsRoomAroundItAndPlacesItsTwelveLeaves)
{
    // Every cell that keeps a tree away: its own, the eight around it and the
    // four two steps out.
    const Offset blocking[] = {{0, 0},  {0, -1}, {1, -1}, {1, 0},  {1, 1}, {0, 1}, {-1, 1},
                               {-1, 0}, {-1, -1}, {0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    for (const Offset& o : blocking) {
        SCOPED_TRACE(testing::Message() << "a block at (" << o.dc << ", " << o.dr << ")");
        put(static_cast<uint32_t>(30 + o.dc), static_cast<uint32_t>(40 + o.dr), kGrass);
        EXPECT_FALSE(forest().canPlaceTree(30, 40));
        EXPECT_FALSE(forest().tryTree(30, 40));
        EXPECT_EQ(blockCount(), 1u) << "nothing placed";
        world().endPlay();
    }
    // Farther out, a tree still fits.
    const Offset clear[] = {{2, 1}, {2, 2}, {-2, -1}, {0, 3}, {-3, 0}};
    for (const Offset& o : clear) {
        SCOPED_TRACE(testing::Message() << "a block at (" << o.dc << ", " << o.dr << ")");
        put(static_cast<uint32_t>(30 + o.dc), static_cast<uint32_t>(40 + o.dr), kStone);
        EXPECT_TRUE(forest().canPlaceTree(30, 40));
        world().endPlay();
    }

    EXPECT_TRUE(forest().tryTree(30, 40));
    EXPECT_EQ(typeAt(30, 40), kAppleTree);
    for (const Offset& o : kLeafSpots) {
        EXPECT_EQ(typeAt(static_cast<uint32_t>(30 + o.dc), static_cast<uint32_t>(40 + o.dr)), kLeaf)
            << "(" << o.dc << ", " << o.dr << ")";
    }
    EXPECT_EQ(blockCount(), 13u);
    expectCellsConsistent();
    world().endPlay();

    // Two cells in from every edge, at most.
    struct Edge {
        uint32_t column, row;
        bool fits;
    };
    const Edge edges[] = {{1, 40, false},   {2, 40, true},  {125, 40, true},  {126, 40, false},
                          {30, 1, false},   {30, 2, true},  {30, 253, true},  {30, 254, false},
                          {128, 40, false}, {30, 256, false}};
    for (const Edge& e : edges) {
        EXPECT_EQ(forest().canPlaceTree(e.column, e.row), e.fits) << "(" << e.column << ", " << e.row << ")";
    }
}

TEST_F(ForestFeaturesTest, BoxesPotsPlantsAndMushroomsNeedOpenGroundWithNoWallJustSouth)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, uint32_t>> column20;  // row offset from the probe, type
        bool box, pot, plant;
    };
    const Case cases[] = {
        {"open ground with nothing around", {}, true, false, true},
        {"solid one north: in front of a wall", {{-1, kStone}}, true, true, true},
        {"solid two north", {{-2, kDirt}}, true, true, true},
        {"solid three north is too far for a pot", {{-3, kDirt}}, true, false, true},
        {"a box one north is no wall", {{-1, kWoodenBox}}, true, false, true},
        {"solid one south", {{-1, kStone}, {1, kDirt}}, false, false, false},
        {"solid two south", {{2, kStone}}, false, false, false},
        {"solid three south is far enough", {{-2, kStone}, {3, kStone}}, true, true, true},
        {"a plant one south is no ground", {{1, kGrass}}, true, false, true},
        {"the cell itself is taken", {{0, kTulip}, {-1, kStone}}, false, false, false},
    };
    using Try = bool (Forest::*)(uint32_t, uint32_t);
    struct Feature {
        const char* name;
        Try attempt;
        uint32_t type;
        bool Case::*expected;
    };
    const Feature features[] = {
        {"box", &Forest::tryBox, kWoodenBox, &Case::box},
        {"pot", &Forest::tryPot, kPot, &Case::pot},
        {"mushroom", &Forest::tryMushroom, kMushroom, &Case::plant},
    };
    const auto build = [&](const Case& c) {
        for (const auto& [offset, type] : c.column20) {
            put(20, static_cast<uint32_t>(100 + offset), type);
        }
    };
    for (const Case& c : cases) {
        for (const Feature& f : features) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << f.name);
            build(c);
            const uint32_t before = typeAt(20, 100);
            const bool placed = (forest().*f.attempt)(20, 100);
            EXPECT_EQ(placed, c.*f.expected);
            EXPECT_EQ(typeAt(20, 100), placed ? f.type : before);
            world().endPlay();
        }
        SCOPED_TRACE(testing::Message() << c.name << ", plant");
        build(c);
        const int draws = drawsOf(forest().getRandom(), [&] { EXPECT_EQ(forest().tryPlant(20, 100), c.plant); });
        EXPECT_EQ(draws, c.plant ? 1 : 0) << "the plant is drawn only for a cell that takes one";
        world().endPlay();
    }
    EXPECT_FALSE(forest().tryBox(128, 0));
    EXPECT_FALSE(forest().tryPot(0, 256));
}

TEST_F(ForestFeaturesTest, ThePlantDrawnPicksTheSeedlingsThenTheFlowersThenGrass)
{
    // k = Random(23): 0-15 the seedlings (types 10-25), 16-21 the flowers
    // (26-31), 22 grass (1).
    std::vector<bool> seen(23, false);
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        forest().getRandom().seed(seed);
        Random reference;
        reference.seed(seed);
        const uint32_t k = reference.nextInt(23);
        ASSERT_TRUE(forest().tryPlant(60, 60));
        const uint32_t expected = k == 22 ? kGrass : 10 + k;
        ASSERT_EQ(typeAt(60, 60), expected) << "k " << k;
        ASSERT_EQ(cellAt(60, 60).block->kind, BlockKind::Plant);
        delete cellAt(60, 60).block;
        seen[k] = true;
    }
    for (uint32_t k = 0; k < 23; ++k) {
        EXPECT_TRUE(seen[k]) << "k " << k << " never came up";
    }
}

TEST_F(ForestFeaturesTest, AFullBlockPoolLeavesTheCellsItCouldNotFillEmpty)
{
    // Stand-ins in every slot but a few, on no cell.
    TaskList* blocks = world().getPool(ObjectCategory::Blocks);
    std::vector<Block::Block*> fillers;
    while (void* slot = Block::allocate(sizeof(TestBlockBase))) {
        fillers.push_back(new (slot) TestBlockBase(nullptr, Vector3{}, kGrass, BlockKind::Plant, -1));
    }
    ASSERT_EQ(blocks->getFreeCount(), 0);

    EXPECT_FALSE(forest().tryBox(50, 50));
    EXPECT_EQ(typeAt(50, 50), 0u);
    EXPECT_EQ(cellAt(50, 50).block, nullptr);

    // Room for a tree and four of its leaves: the tree takes its slot first,
    // then the leaves go in their order (north, two north, east, two east).
    for (int i = 0; i < 5; ++i) {
        delete fillers.back();
        fillers.pop_back();
    }
    EXPECT_TRUE(forest().tryTree(30, 40));
    const Offset placed[] = {{0, -1}, {0, -2}, {1, 0}, {2, 0}};
    for (const Offset& o : kLeafSpots) {
        const bool made = std::find_if(std::begin(placed), std::end(placed), [&](const Offset& p) {
                              return p.dc == o.dc && p.dr == o.dr;
                          }) != std::end(placed);
        EXPECT_EQ(typeAt(static_cast<uint32_t>(30 + o.dc), static_cast<uint32_t>(40 + o.dr)), made ? kLeaf : 0u)
            << "(" << o.dc << ", " << o.dr << ")";
    }

    // A copper room with room for 20 of its 28 blocks: the first walls stand,
    // the rest of its cells stay empty; every cell gets its room floor.
    for (int i = 0; i < 20; ++i) {
        delete fillers.back();
        fillers.pop_back();
    }
    forest().buildCopperRoom(60, 60);
    uint32_t walls = 0;
    for (uint32_t dy = 0; dy < 7; ++dy) {
        for (uint32_t dx = 0; dx < 7; ++dx) {
            walls += typeAt(60 + dx, 60 + dy) != 0 ? 1 : 0;
            EXPECT_EQ(cellAt(60 + dx, 60 + dy).tileVariant, Forest::kRoomTileVariant);
        }
    }
    EXPECT_EQ(walls, 20u);
    EXPECT_EQ(typeAt(60, 60), 59u) << "the top wall comes first";
    EXPECT_EQ(typeAt(63, 62), 0u) << "no slot was left for the boxes";
    for (Block::Block* filler : fillers) {
        delete filler;
    }
    expectCellsConsistent();
}

}  // namespace
