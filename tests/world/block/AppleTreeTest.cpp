// The apple tree and its leaves on the real tables: where the leaves grow,
// the fruit they carry and drop when brushed, the shake, falling when the
// tree goes, growing back one at a time, and a full blocks pool.
#include "support/BlockHarness.h"

#include "world/block/AppleTree.h"
#include "world/block/AppleTreeLeaf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Leaf = Block::AppleTreeLeaf;
using Tree = Block::AppleTree;

// The dc and dr members count columns and rows from the tree's cell, with negative rows to the
// north; height is the leaf's y, and zNudge is added to the z of its cell's centre. The nudge is
// -0.001 for each column away from the trunk: spot 6, two columns east, has -0.002. For a tree at
// (40, 60) that spot is cell (42, 60).
struct SpotPlace {
    int dc;
    int dr;
    float height;
    float zNudge;
};
// Spots 0-11 from the tree's cell.
constexpr SpotPlace kSpots[12] = {
    {0, -1, 112, 0},      {1, 0, 112, -0.001f},  {0, 1, 112, 0},       {-1, 0, 112, -0.001f},
    {0, -2, 96, 0},       {1, -1, 96, -0.001f},  {2, 0, 96, -0.002f},  {1, 1, 96, -0.001f},
    {0, 2, 96, 0},        {-1, 1, 96, -0.001f},  {-2, 0, 96, -0.002f}, {-1, -1, 96, -0.001f},
};

class AppleTreeTest : public BlockHarness {
protected:
    // Only the tree is in the legend; its leaves come from the tree itself as it is made, which is
    // why the cases can look for them without a step.
    Tree* plantTree(uint32_t column, uint32_t row)
    {
        return made<Tree>(paint({"T"}, column, row, {{'T', block(BlockType::AppleTree)}}));
    }
    // The leaf of a spot of a tree at (column, row); null without one.
    Leaf* leafAt(uint32_t column, uint32_t row, uint32_t spot) const
    {
        // The sums are unsigned, so column 0 with a dc of -1 becomes 4294967295. A caller near the
        // north or west edge should test the sum as a signed number first. The spot must be below
        // 12.
        MassData* c = world().map->getCell(column + kSpots[spot].dc, row + kSpots[spot].dr);
        // The type is checked before the cast, so a cell held by another kind of block, such as a
        // stone, counts as having no leaf.
        return c && c->blockType == toIndex(BlockType::AppleTreeLeaf) ? static_cast<Leaf*>(c->block) : nullptr;
    }
    std::vector<Leaf*> leaves() const
    {
        std::vector<Leaf*> found;
        // Walking the pool instead of the spots also finds leaves that stand in an unexpected
        // cell, so the counts taken from here catch a misplaced one.
        TaskList::Iterator it = world().getPool(ObjectCategory::Blocks)->iterate();
        while (Task* task = it.next()) {
            auto* b = static_cast<Block::Block*>(task);
            if (b->type == toIndex(BlockType::AppleTreeLeaf)) {
                found.push_back(static_cast<Leaf*>(b));
            }
        }
        return found;
    }
    // Someone brushing past under the leaf: 16 wide and deep, 40 tall.
    TestTarget* passerBy(const Leaf& leaf)
    {
        // The target is put under home, not position, because a shaking leaf moves away from home
        // for a while.
        return place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players,
                                 Vector3{leaf.home.x, 0.0f, leaf.home.z}, HitBox{-8, -8, 8, 8, 0, 40});
    }
    // std::count gives a signed number; returning size_t lets the cases compare it with unsigned
    // values without a sign mismatch.
    static size_t count(const std::vector<ItemId>& ids, ItemId id) { return std::count(ids.begin(), ids.end(), id); }
};

TEST_F(AppleTreeTest, ATreeGrowsTwelveLeavesAtCrownHeightAroundItsCellNearSpotThenTheOneBeyond)
{
    Tree* tree = plantTree(40, 60);
    ASSERT_NE(tree, nullptr);
    for (uint32_t spot = 0; spot < 12; ++spot) {
        SCOPED_TRACE(spot);
        Leaf* leaf = leafAt(40, 60, spot);
        ASSERT_NE(leaf, nullptr);
        const MassData& c = *leaf->cell;
        EXPECT_EQ(leaf->position.x, c.centre.x);
        EXPECT_EQ(leaf->position.y, kSpots[spot].height);
        EXPECT_EQ(leaf->position.z, c.centre.z + kSpots[spot].zNudge);
        EXPECT_EQ(leaf->home.z, leaf->position.z);
        EXPECT_EQ(leaf->getTree(), tree);
        EXPECT_EQ(leaf->kind, BlockKind::Leaf);
        EXPECT_EQ(leaf->dropTable, -1);
        EXPECT_TRUE(leaf->hasFruit()) << "a new leaf carries fruit";
        EXPECT_LT(leaf->look(), 3u);
    }
    // In the pool behind the tree, in the order they were placed.
    const std::vector<uint32_t> placed = {0, 4, 1, 6, 2, 8, 3, 10, 5, 7, 9, 11};
    const Task* next = tree->getNext();
    for (uint32_t spot : placed) {
        EXPECT_EQ(next, leafAt(40, 60, spot)) << spot;
        // A list that ends too soon leaves next null, so the remaining spots fail one by one and
        // nothing is dereferenced.
        next = next ? next->getNext() : nullptr;
    }
    // The tree covers its cell and the two south; each leaf its own.
    EXPECT_EQ(cell(40, 60).coverCount, 1u);
    // Two covers meet here, the tree's own and that of the leaf in spot 2; at (40, 62) it is the
    // leaf in spot 8. Cell (41, 61) has just the leaf in spot 7.
    EXPECT_EQ(cell(40, 61).coverCount, 2u);
    EXPECT_EQ(cell(40, 62).coverCount, 2u);
    EXPECT_EQ(cell(41, 61).coverCount, 1u);
    EXPECT_EQ(cell(40, 61).coverAboveCount, 0u) << "a tree is not a wall";
    // Three looks among the trees of a small wood.
    std::set<uint32_t> looks;
    for (uint32_t t = 0; t < 6; ++t) {
        // Crowns reach two columns to each side, so trees six columns apart share no cell: the
        // first fills columns 8 to 12, the second 14 to 18. With the tree planted above, 84 leaves
        // are there to show the three looks.
        plantTree(10 + 6 * t, 100);
    }
    for (const Leaf* leaf : leaves()) {
        looks.insert(leaf->look());
    }
    EXPECT_EQ(looks, (std::set<uint32_t>{0, 1, 2}));
}

TEST_F(AppleTreeTest, AtTheMapsEdgeATreeFillsOnlyTheSpotsThatExist)
{
    struct Case {
        const char* what;
        uint32_t column;
        uint32_t row;
        std::set<uint32_t> spots;
    };
    // The missing spots follow from the offsets. On row 0 the spots with a negative dr go, which
    // are 0, 4, 5 and 11; on row 1 only spot 4, two rows up, is lost. In the south-east corner a
    // positive dc or dr rules a spot out.
    const Case cases[] = {
        {"on the north edge", 40, 0, {1, 2, 3, 6, 7, 8, 9, 10}},
        {"one row below it", 40, 1, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"on the west edge", 0, 60, {0, 1, 2, 4, 5, 6, 7, 8}},
        {"in the south-east corner", 127, 255, {0, 3, 4, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(plantTree(c.column, c.row), nullptr);
        std::set<uint32_t> grown;
        for (uint32_t spot = 0; spot < 12; ++spot) {
            const int column = static_cast<int>(c.column) + kSpots[spot].dc;
            const int row = static_cast<int>(c.row) + kSpots[spot].dr;
            // The signed sums are tested before leafAt, which would wrap them. Past the south and
            // east edges the sums stay positive, and leafAt's own null check deals with the cell
            // that does not exist.
            if (column >= 0 && row >= 0 && leafAt(c.column, c.row, spot)) {
                grown.insert(spot);
            }
        }
        EXPECT_EQ(grown, c.spots);
        // The pool must hold no more leaves than the spots found, so a leaf put in a wrong cell
        // fails here.
        EXPECT_EQ(leaves().size(), c.spots.size());
        // Each case counts the leaves in the whole pool, so the world is emptied before the next
        // tree is planted.
        world().endPlay();
    }
}

TEST_F(AppleTreeTest, ABlockInANearSpotKeepsItsLeafOutButTheSpotBeyondStillGrowsOne)
{
    paint({"S",
           "T"},
          40, 59,
          {{'S', block(BlockType::Stone)}, {'T', block(BlockType::AppleTree)}});
    // The Stone stands north of the tree, at (40, 59).
    MassData& north = cell(40, 59);
    EXPECT_EQ(north.blockType, toIndex(BlockType::Stone));
    EXPECT_NE(leafAt(40, 60, 4), nullptr) << "two north";
    // Only spot 0, the stone's cell, is lost: twelve less one.
    EXPECT_EQ(leaves().size(), 11u);
}

TEST_F(AppleTreeTest, BrushingALeafDropsItsAppleAndShakesItFor29FramesThenOnlyShakesUntilTheFruitGrowsBack)
{
    plantTree(40, 60);
    Leaf* leaf = leafAt(40, 60, 0);
    ASSERT_NE(leaf, nullptr);
    TestTarget* walker = passerBy(*leaf);
    ASSERT_TRUE(step());

    // Out of reach above, or dead: nothing.
    TestTarget* flyer = place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players,
                                          Vector3{leaf->home.x, 200.0f, leaf->home.z});
    EXPECT_FALSE(leaf->pushBox(*flyer, {}));
    walker->dead = true;
    EXPECT_FALSE(leaf->pushBox(*walker, {}));
    walker->dead = false;
    EXPECT_TRUE(orders().empty());

    world().random->seed(31);
    // A second generator with the same seed foretells the leaf's draws. This holds only while yaw,
    // pitch and speed are the first three numbers pushBox takes, in that order; another draw
    // before or between them breaks the comparison.
    Random expected;
    expected.seed(31);
    EXPECT_TRUE(leaf->pushBox(*walker, {}));
    const float yaw = expected.nextFloat(360.0f);
    const float pitch = expected.nextFloat(20.0f) - 90.0f;
    const float speed = expected.nextFloat(6.5f);
    ASSERT_EQ(itemIds(), std::vector<ItemId>{ItemId::Apple});
    EXPECT_EQ(orders()[0].yaw, yaw);
    EXPECT_EQ(orders()[0].pitch, pitch);
    EXPECT_EQ(orders()[0].speed, speed);
    EXPECT_EQ(orders()[0].position.y, leaf->home.y);
    EXPECT_FALSE(leaf->hasFruit());
    EXPECT_EQ(leaf->shakeCounter, 1u);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 1u) << "a leaf flutters down";

    // 29 frames of shaking, in which a touch does nothing.
    bool moved = false;
    for (uint32_t frame = 1; frame <= 29; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(step());
        moved = moved || leaf->position.x != leaf->home.x || leaf->position.y != leaf->home.y;
        EXPECT_LE(std::abs(leaf->position.x - leaf->home.x), 3.0f);
        EXPECT_EQ(leaf->position.z, leaf->home.z);
        // The last frame is left out because the shake is over after it, and a touch there would
        // start a new one and spoil the checks that follow.
        if (frame < 29) {
            EXPECT_FALSE(leaf->pushBox(*walker, {}));
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(leaf->shakeCounter, 0u);
    EXPECT_EQ(leaf->position.x, leaf->home.x) << "back home as the shake ends";
    EXPECT_EQ(leaf->position.y, leaf->home.y);
    EXPECT_EQ(orders().size(), 1u);

    // Without fruit it only shakes.
    EXPECT_TRUE(leaf->pushBox(*walker, {}));
    // The order count stays at 1 while the touch still answers true, so the answer means that the
    // leaf was shaken, not that fruit fell.
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_EQ(leaf->shakeCounter, 1u);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 2u);

    // The fruit is back 3600 frames after it was shaken off.
    ASSERT_TRUE(step(3600 - 29 - 1));
    EXPECT_FALSE(leaf->hasFruit());
    ASSERT_TRUE(step());
    EXPECT_TRUE(leaf->hasFruit());
    EXPECT_EQ(leaf->fruitTimer, 0u);
    EXPECT_TRUE(leaf->pushBox(*walker, {}));
    EXPECT_EQ(count(itemIds(), ItemId::Apple), 2u);
}

TEST_F(AppleTreeTest, ABrokenTreeDropsFourWoodUpItsTrunkAndEveryLeafFallsAtItsNextUpdate)
{
    Tree* tree = plantTree(40, 60);
    ASSERT_TRUE(step());
    // The places are noted now, because the leaves are deleted by the time their apples are
    // compared with them.
    std::set<std::pair<float, float>> leafSpots;
    for (const Leaf* leaf : leaves()) {
        leafSpots.insert({leaf->home.x, leaf->home.z});
    }
    ASSERT_EQ(leafSpots.size(), 12u);
    // The position is copied for the same reason: the tree pointer is no longer valid after the
    // next step.
    const Vector3 at = tree->position;
    tree->hitPoints = 0;
    harness().clearSounds();
    // This step takes the tree away, and by the end of the second one each leaf has found its tree
    // gone and fallen.
    ASSERT_TRUE(step());
    EXPECT_EQ(cell(40, 60).block, nullptr);
    ASSERT_TRUE(step());
    EXPECT_TRUE(leaves().empty());
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);

    // Wood at the foot of the trunk and at 32, 64 and 96 up it.
    std::vector<float> woodHeights;
    for (const Item::Order& o : orders()) {
        if (o.id == ItemId::Wood) {
            EXPECT_EQ(o.position.x, at.x);
            EXPECT_EQ(o.position.z, at.z);
            woodHeights.push_back(o.position.y);
        }
    }
    EXPECT_EQ(woodHeights, (std::vector<float>{0, 32, 64, 96}));
    // Each leaf: its row's item, maybe a seed, and its apple, from where it hung.
    const std::vector<ItemId> ids = itemIds();
    EXPECT_EQ(count(ids, ItemId::None), 12u);
    EXPECT_EQ(count(ids, ItemId::Apple), 12u);
    // Seeds are left to chance, so their number is taken from the orders themselves: 4 wood, 12
    // items and 12 apples make 28, and three seeds, for example, would make 31.
    EXPECT_EQ(ids.size(), 4u + 12u + 12u + count(ids, ItemId::AppleSeed));
    std::set<std::pair<float, float>> appleSpots;
    for (const Item::Order& o : orders()) {
        if (o.id == ItemId::Apple) {
            appleSpots.insert({o.position.x, o.position.z});
        }
    }
    // Twelve apples over twelve different places means one from each leaf; a set alone would hide
    // two from the same spot, so the count above is needed as well.
    EXPECT_EQ(appleSpots, leafSpots);
    const std::vector<SoundEffectId> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), SoundEffectId::Crash00), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), SoundEffectId::Guard00), 12);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 10u + 12u * 5u) << "debris and falling leaves";
    // This square of five by five cells takes in the whole crown and the trunk's cover, so a cover
    // left behind by the tree or a leaf shows up.
    for (uint32_t r = 58; r <= 62; ++r) {
        for (uint32_t c = 38; c <= 42; ++c) {
            EXPECT_EQ(cell(c, r).coverCount, 0u) << c << ", " << r;
        }
    }
}

TEST_F(AppleTreeTest, AFallenLeafRestartsTheRegrowthAndTheNextGrowsAbout7200FramesLaterInTheFirstFreeSpot)
{
    Tree* tree = plantTree(40, 60);
    ASSERT_TRUE(step(100));
    EXPECT_EQ(tree->regrowth, 100u);
    // West by a blow, north-east by its hit points.
    Leaf* west = leafAt(40, 60, 3);
    // The two leaves go by different ways, a blow that marks the leaf dead at once and hit points
    // set to 0, and both are gone after the same step.
    strike(*west, west->home, {.damageA = 1000});
    EXPECT_TRUE(west->dead);
    leafAt(40, 60, 5)->hitPoints = 0;
    ASSERT_TRUE(step());
    ASSERT_EQ(leaves().size(), 10u);
    // The count stood at 100 and has started over.
    EXPECT_LE(tree->regrowth, 1u);

    // Counting begins at 1 for the step that removed the leaves. The limit of 8000 ends the loop
    // if no leaf grows, and the checks below then fail instead of the case running on.
    uint32_t frames = 1;
    while (leaves().size() == 10u && frames < 8000) {
        ASSERT_TRUE(step());
        ++frames;
    }
    EXPECT_GE(frames, 7198u);
    EXPECT_LE(frames, 7200u);
    // West comes before the diagonals in the regrowth order.
    Leaf* grown = leafAt(40, 60, 3);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->getTree(), tree);
    EXPECT_TRUE(grown->hasFruit());
    EXPECT_EQ(grown->position.y, 112.0f);
    EXPECT_EQ(grown->position.z, cell(39, 60).centre.z - 0.001f);
    EXPECT_EQ(leafAt(40, 60, 5), nullptr);
    // Then every 7200 frames while a spot is free.
    ASSERT_TRUE(step(7199));
    EXPECT_EQ(leafAt(40, 60, 5), nullptr);
    ASSERT_TRUE(step());
    EXPECT_NE(leafAt(40, 60, 5), nullptr);
}

TEST_F(AppleTreeTest, WhenTheBlocksPoolIsFullALeafIsNotMadeAndItsCellStaysEmpty)
{
    TaskList* pool = world().getPool(ObjectCategory::Blocks);
    std::vector<Filler*> fillers;
    // createBack gives null once no slot is left, which ends the loop with the pool full.
    while (Filler* f = TaskList::createBack<Filler>(pool)) {
        fillers.push_back(f);
    }
    // Room for the tree alone.
    delete fillers.back();
    fillers.pop_back();
    auto* tree = static_cast<Tree*>(Block::create(BlockType::AppleTree, cell(40, 60)));
    ASSERT_NE(tree, nullptr);
    for (uint32_t spot = 0; spot < 12; ++spot) {
        MassData* c = tree->spotCell(spot);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->blockType, 0u) << spot;
        EXPECT_EQ(c->block, nullptr) << spot;
        // Spots 2 and 8 are the two cells south of the trunk, which the tree covers itself; a leaf
        // would have made them 2 and the others 1.
        EXPECT_EQ(c->coverCount, spot == 2 || spot == 8 ? 1u : 0u) << spot;
    }
    // A spot tried without room counts as taken: regrowth stops there.
    tree->regrowLeaf();
    EXPECT_EQ(tree->spotCell(0)->block, nullptr);
    // Two slots are freed although one leaf is expected, so it is the tree, not lack of room, that
    // stops after a single leaf.
    delete fillers.back();
    fillers.pop_back();
    delete fillers.back();
    fillers.pop_back();
    tree->regrowLeaf();
    EXPECT_NE(tree->spotCell(0)->block, nullptr);
    EXPECT_EQ(tree->spotCell(1)->block, nullptr) << "one leaf a time";
    // The pool was full, two fillers went and one leaf came, which leaves one slot free.
    EXPECT_EQ(pool->getActiveCount(), pool->getCount() - 1);
}

}  // namespace
