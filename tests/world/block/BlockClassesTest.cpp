// The block classes on the real tables: each made by its type with its own
// kind and drop table, the hit rule of its family, what it leaves when it
// breaks, how plants sway and containers flash, the cover solid ground
// casts, and blocks whose type has no row.
#include "support/BlockHarness.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/object/ChunkNode.h"
#include "world/block/AppleTree.h"
#include "world/block/Container.h"
#include "world/block/Dirt.h"
#include "world/block/Flowers.h"
#include "world/block/Minerals.h"
#include "world/block/Plant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// What a finished block of the type must report. A dropTable of -1 stands for no table; the
// numbers 1, 2, 4 and 5 are looked up in the drop tables by the breaking test below.
struct ClassCase {
    BlockType type;
    BlockKind kind;
    int32_t dropTable;
};

// Every class but the leaf, which only its tree makes.
std::vector<ClassCase> classCases()
{
    // Eight irregular classes by hand, then a run of plants and ten solid types. The test that
    // uses the list asserts 40 entries, so the run of plants has to supply 22.
    std::vector<ClassCase> cases = {
        {BlockType::Grass, BlockKind::Plant, -1},         {BlockType::Pot, BlockKind::Container, 1},
        {BlockType::Dirt, BlockKind::Solid, -1},          {BlockType::WoodenBox, BlockKind::Container, 2},
        {BlockType::GoldChest, BlockKind::Container, 4},  {BlockType::AppleTree, BlockKind::Container, -1},
        {BlockType::PlatinumChest, BlockKind::Container, 5}, {BlockType::GoldenMushroom, BlockKind::Plant, -1},
    };
    // The range includes both ends and relies on the enum being contiguous here. A type inserted
    // between the two becomes a plant case by itself and upsets the expected total of 40.
    for (uint32_t t = toIndex(BlockType::AppleSeeding); t <= toIndex(BlockType::Hydrangea); ++t) {
        cases.push_back({static_cast<BlockType>(t), BlockKind::Plant, -1});
    }
    for (BlockType t : {BlockType::Stone, BlockType::Sand, BlockType::Clay, BlockType::CoalOre, BlockType::CopperOre,
                        BlockType::IronOre, BlockType::GoldOre, BlockType::DiamondOre, BlockType::CopperBlock,
                        BlockType::GoldBlock}) {
        cases.push_back({t, BlockKind::Solid, -1});
    }
    return cases;
}

using BlockClassTest = BlockHarness;

// One cell serves the whole list. Ending play at the bottom of the loop empties it again; without
// that the second create would meet an occupied cell and return null.
TEST_F(BlockClassTest, EveryClassIsMadeByItsTypeWithItsKindAndDropTableAndLinkedIntoItsCell)
{
    const std::vector<ClassCase> cases = classCases();
    ASSERT_EQ(cases.size(), 40u);  // and the leaf: 41
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(toIndex(c.type));
        // Kept as a reference because the block must point back at this very cell, not at an equal
        // one: the link is checked from both sides.
        MassData& at = cell(40, 60);
        Block::Block* b = Block::create(c.type, at);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->type, toIndex(c.type));
        EXPECT_EQ(b->kind, c.kind);
        EXPECT_EQ(b->dropTable, c.dropTable);
        EXPECT_EQ(at.block, b);
        EXPECT_EQ(at.blockType, toIndex(c.type));
        EXPECT_EQ(b->cell, &at);
        ASSERT_NE(b->row, nullptr);
        EXPECT_GE(b->hitPoints, 1);
        EXPECT_EQ(b->position.x, at.centre.x);
        // Dirt sorts just after other objects of its z.
        EXPECT_EQ(b->position.z, at.centre.z + (c.type == BlockType::Dirt ? 0.01f : 0.0f));
        // The owner is the pool itself, which shows that the block's memory came from the Blocks
        // list and not from the ordinary heap.
        EXPECT_EQ(b->getOwner(), world().getPool(ObjectCategory::Blocks));
        // At the tail; only a tree's leaves come after it.
        if (c.type != BlockType::AppleTree) {
            EXPECT_EQ(b->getNext(), nullptr);
        }
        EXPECT_TRUE(b->chunkNode.isValid());
        world().endPlay();
    }
}

TEST_F(BlockClassTest, TheFactoryMakesNothingForATypeWithoutAClassOrAnOccupiedCell)
{
    // The packed block table holds 78 rows, numbered from 0, so 78 is the first number past its
    // end and 1000 lies well beyond it. The smaller numbers are gaps among the types the factory
    // knows.
    for (uint32_t type : {0u, 7u, 36u, 77u, 78u, 1000u}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Block::create(static_cast<BlockType>(type), cell(40, 60)), nullptr);
        EXPECT_EQ(cell(40, 60).blockType, 0u);
        EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);
    }
    // A refusal must also leave the present occupant alone, so the cell is filled first and both
    // its pointer and the pool's count are compared after the second create.
    Block::Block* stone = Block::create(BlockType::Stone, cell(40, 60));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(Block::create(BlockType::Pot, cell(40, 60)), nullptr);
    EXPECT_EQ(cell(40, 60).block, stone);
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 1u);
}

TEST_F(BlockClassTest, AFullPoolMakesNothingAndLeavesTheCellEmpty)
{
    TaskList* pool = world().getPool(ObjectCategory::Blocks);
    // Runs until the pool has no slot left and returns null. The body is empty because the call in
    // the condition does the filling.
    while (TaskList::createBack<Filler>(pool)) {
    }
    EXPECT_EQ(Block::create(BlockType::Dirt, cell(40, 60)), nullptr);
    EXPECT_EQ(cell(40, 60).block, nullptr);
    EXPECT_EQ(cell(40, 60).blockType, 0u);
    // Solid ground also adds cover to the cells south of it. A count here would mean that cover
    // had been added for a block that never came into being.
    EXPECT_EQ(cell(40, 61).coverCount, 0u) << "nothing half-built";
}

// Three outcomes are told apart by what one blow of 4000 takes off: the cutting rule sets the hit
// points to 0, the raised rule takes 4001, and the plain rule takes exactly 4000.
TEST_F(BlockClassTest, EachFamilyTakesABlowByItsOwnRule)
{
    struct Case {
        BlockType type;
        bool cut;            // the cutting rule: any blow, guard00 alone
        bool raised;         // the standard rule, raised by the level
        SoundEffectId heard;
    };
    const Case cases[] = {
        {BlockType::Stone, false, true, SoundEffectId::Hit00},
        {BlockType::GoldOre, false, true, SoundEffectId::Hit00},
        {BlockType::Sand, false, true, SoundEffectId::Jab00},
        {BlockType::Clay, false, true, SoundEffectId::Jab00},
        {BlockType::Dirt, false, true, SoundEffectId::Jab00},
        {BlockType::Pot, false, false, SoundEffectId::Jab00},
        {BlockType::WoodenBox, false, true, SoundEffectId::Jab00},
        {BlockType::PlatinumChest, false, true, SoundEffectId::Jab00},
        {BlockType::AppleTree, false, true, SoundEffectId::Jab00},
        {BlockType::Grass, true, false, SoundEffectId::Guard00},
        {BlockType::Rose, true, false, SoundEffectId::Guard00},
        {BlockType::GoldenMushroom, true, false, SoundEffectId::Guard00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toIndex(c.type));
        // Alone in the middle of open ground, away from the tree's leaves.
        Block::Block* b = made<Block::Block>(paint({"B"}, 40, 60, {{'B', block(c.type)}}));
        ASSERT_NE(b, nullptr);
        // Read before the blow, as the expected result is relative to the row's own hit points and
        // so does not depend on their value in the table.
        const int32_t full = b->hitPoints;
        harness().clearSounds();
        strike(*b, b->position, {.damageA = 4000, .damageB = 0});
        if (c.cut) {
            // Exactly 0 and not a negative remainder: the size of the blow does not enter into it.
            // A cut plant does not flash either.
            EXPECT_EQ(b->hitPoints, 0);
            EXPECT_EQ(b->flash, 0.0f);
        } else {
            // 4000 at level 1 is 4001 by the standard rule.
            EXPECT_EQ(b->hitPoints, full - (c.raised ? 4001 : 4000));
            EXPECT_EQ(b->flash, Block::Block::kHitFlash);
        }
        // The flag is up as soon as the blow lands, while the block still exists; no update has
        // run since the strike.
        EXPECT_TRUE(b->dead);
        const std::vector<SoundEffectId> heard = sounds();
        ASSERT_FALSE(heard.empty());
        // Just the first sound is compared, so a blow may be followed by others without failing
        // here. The check for an empty list above has to stop the test, or front() would be
        // undefined.
        EXPECT_EQ(heard.front(), c.heard);
        world().endPlay();
    }
}

TEST_F(BlockClassTest, ABrokenBlockPlaysItsSoundThrowsItsDebrisThenItsDropsThenItsOwnItem)
{
    // Spells a drop table out as the flat list of items it yields, in table order. A pair of item
    // A with count 2 becomes A, A. A number without a table gives an empty list.
    auto tableOf = [&](int32_t number) {
        std::vector<ItemId> ids;
        const DropTable* table = world().dataTables->getDropTable(static_cast<uint32_t>(number));
        for (uint32_t p = 0; table && p < table->pairCount; ++p) {
            ids.insert(ids.end(), table->pairs[p].count, table->pairs[p].item);
        }
        return ids;
    };
    struct Case {
        BlockType type;
        std::vector<SoundEffectId> heard;
        uint32_t pieces;
        std::vector<ItemId> items;
    };
    const std::vector<SoundEffectId> none;
    const std::vector<SoundEffectId> crash00{SoundEffectId::Crash00};
    const std::vector<SoundEffectId> crash01{SoundEffectId::Crash01};
    // The items are in the order they are thrown. Where two are listed, the first is the ordinary
    // drop, here ItemId::None, and the second is the block's own item. Grass and the flowers have
    // no own item, and the seedlings give their fruit as the ordinary drop.
    const std::vector<Case> cases = {
        {BlockType::Pot, crash00, 10, tableOf(1)},
        {BlockType::WoodenBox, crash00, 10, tableOf(2)},
        {BlockType::GoldChest, crash00, 10, tableOf(4)},
        {BlockType::PlatinumChest, crash00, 10, tableOf(5)},
        {BlockType::Grass, none, 6, {ItemId::None}},
        {BlockType::Dandelion, none, 7, {ItemId::None}},
        {BlockType::Hydrangea, none, 7, {ItemId::None}},
        {BlockType::AppleSeeding, none, 7, {ItemId::Apple}},
        {BlockType::CoconutSeeding, none, 7, {ItemId::Coconut}},
        {BlockType::GoldenMushroom, none, 4, {ItemId::None, ItemId::GoldenMushroom}},
        {BlockType::Dirt, crash01, 10, {ItemId::None, ItemId::Dirt}},
        {BlockType::Stone, crash00, 10, {ItemId::None, ItemId::Stone}},
        {BlockType::Sand, crash01, 10, {ItemId::None, ItemId::Sand}},
        {BlockType::Clay, crash01, 10, {ItemId::None, ItemId::Clay}},
        {BlockType::CoalOre, crash00, 10, {ItemId::None, ItemId::Coal}},
        {BlockType::CopperOre, crash00, 10, {ItemId::None, ItemId::CopperOre}},
        {BlockType::IronOre, crash00, 10, {ItemId::None, ItemId::IronOre}},
        {BlockType::GoldOre, crash00, 10, {ItemId::None, ItemId::GoldOre}},
        {BlockType::DiamondOre, crash00, 10, {ItemId::None, ItemId::Diamond}},
        {BlockType::CopperBlock, crash00, 10, {ItemId::None, ItemId::CopperBlock}},
        {BlockType::GoldBlock, crash00, 10, {ItemId::None, ItemId::GoldBlock}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toIndex(c.type));
        Block::Block* b = made<Block::Block>(paint({"B"}, 40, 60, {{'B', block(c.type)}}));
        ASSERT_NE(b, nullptr);
        // Position and table number are copied while the block is alive. The second step below
        // deletes it, and b must not be read after that.
        const Vector3 at = b->position;
        const bool hasTable = b->dropTable >= 0;
        // A step with full hit points comes first and must leave the block standing. This shows
        // that the later break is caused by the hit points and not by the mere update.
        step();
        ASSERT_EQ(poolCount(ObjectCategory::Blocks), 1u);
        // Set directly instead of striking, so that no hit sound gets into the list and the sounds
        // compared below are those of the break alone.
        b->hitPoints = 0;
        harness().clearSounds();
        // Drops orders from before the break, since itemIds() and the loop below must see just
        // what this block throws.
        orders().clear();
        step();
        EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);
        EXPECT_EQ(cell(40, 60).block, nullptr);
        EXPECT_EQ(sounds(), c.heard);
        EXPECT_EQ(poolCount(ObjectCategory::Particles), c.pieces);
        // This has to stop the case on a mismatch, because the loop below uses the index of an
        // expected item to read orders().
        ASSERT_EQ(itemIds(), c.items);
        // The mushroom's drops roll short; its own item, like every other
        // block's, flies up to 5.
        const float dropSpeedRange = c.type == BlockType::GoldenMushroom ? 0.5f : 3.0f;
        for (size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(i);
            // True for the last of two or more items of a block without a table. For Dirt, index 1
            // is the own item. For a seedling the single item at index 0 is an ordinary drop, and
            // a chest's last item still belongs to its table.
            const bool ownItem = i > 0 && i + 1 == c.items.size() && !hasTable;
            const Item::Order& o = orders()[i];
            EXPECT_EQ(o.position.x, at.x);
            EXPECT_EQ(o.position.z, at.z);
            EXPECT_EQ(o.count, 1u);
            EXPECT_GE(o.yaw, 0.0f);
            EXPECT_LT(o.yaw, 360.0f);
            EXPECT_GE(o.pitch, -65.0f);
            EXPECT_LE(o.pitch, -5.0f);
            EXPECT_GE(o.speed, 2.0f);
            // The distinction matters for the mushroom alone: its first item may reach 2 + 0.5 =
            // 2.5 and its second 2 + 3 = 5. For the other blocks both branches give 5.
            EXPECT_LE(o.speed, 2.0f + (ownItem ? 3.0f : dropSpeedRange));
        }
        world().endPlay();
    }
}

// The drawn quads of a layer with these texture coordinates that span the
// x of a block.
std::vector<WorldHarness::Quad> quadsWith(const std::vector<WorldHarness::Quad>& quads, const Block::TexCoords& tex,
                                          const Block::Block& over)
{
    std::vector<WorldHarness::Quad> found;
    for (const WorldHarness::Quad& q : quads) {
        // The coordinates are u, v and slice for four corners in a row, so corner 3 starts at
        // index 3 * 3 = 9. Plants of one type can show the same frame at the same time; the test
        // of x is what tells two of them apart.
        if (q[0].u == tex[0] && q[0].v == tex[1] && q[0].slice == tex[2] && q[3].u == tex[9] && q[3].v == tex[10] &&
            q[0].x <= over.position.x && over.position.x <= q[1].x) {
            found.push_back(q);
        }
    }
    return found;
}

TEST_F(BlockClassTest, APlantSwaysThroughItsSequenceOneStepAFrameAndTheMushroomStandsStill)
{
    const std::vector<Object*> plants = paint({"G.R.M"}, 40, 60,
                                              {{'G', block(BlockType::Grass)},
                                               {'R', block(BlockType::Rose)},
                                               {'M', block(BlockType::GoldenMushroom)}});
    ASSERT_EQ(plants.size(), 3u);
    // paint() returns the objects in reading order, so the indices 0, 1 and 2 are the G, the R and
    // the M of the picture.
    auto* mushroom = static_cast<Block::Plant*>(plants[2]);
    const Block::TexCoords still = frameTexCoords(*mushroom->row, 0, 0);
    EXPECT_EQ(mushroom->texCoords, still) << "set once when made";
    // Two updates more than one full sequence, to catch the wrap. With 120 steps, n = 120 expects
    // step 119, n = 121 expects 0 again and n = 122 expects 1.
    for (uint32_t n = 1; n <= Block::Plant::kSwaySteps + 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(step());
        for (size_t p = 0; p < 2; ++p) {
            auto* plant = static_cast<Block::Plant*>(plants[p]);
            // The counter before this update, mod 120.
            ASSERT_EQ(plant->animStep, (n - 1) % Block::Plant::kSwaySteps);
            ASSERT_EQ(plant->texCoords, frameTexCoords(*plant->row, 0, plant->animStep));
        }
        // The counter still advances, which proves that the mushroom is being updated and that its
        // fixed frame is not just the result of a skipped update.
        ASSERT_EQ(mushroom->frameCounter, n);
        ASSERT_EQ(mushroom->animStep, 0u);
        ASSERT_EQ(mushroom->texCoords, still);
    }
    // The frames really change over the sequence.
    auto* grass = static_cast<Block::Plant*>(plants[0]);
    // Guards the loop above, which would also pass if the sequence repeated a single frame from
    // start to end.
    EXPECT_NE(frameTexCoords(*grass->row, 0, 0), frameTexCoords(*grass->row, 0, 30));
}

TEST_F(BlockClassTest, PlantsAndContainersAreDrawnWithAShadowAndDarkenedUnderCover)
{
    // A wall two cells north covers the lower row.
    const std::vector<Object*> objects = paint({"...S",
                                                "....",
                                                "G.PG"},
                                               40, 60,
                                               {{'S', block(BlockType::Stone)},
                                                {'G', block(BlockType::Grass)},
                                                {'P', block(BlockType::Pot)}});
    ASSERT_EQ(objects.size(), 4u);
    auto* openGrass = static_cast<Block::Plant*>(objects[1]);
    auto* pot = static_cast<Block::Container*>(objects[2]);
    auto* coveredGrass = static_cast<Block::Plant*>(objects[3]);
    // The Stone is at column 43, row 60, and its cover reaches two rows south to row 62. The pot
    // in column 42 stays in the open, and this is why its brightness is 1 below.
    ASSERT_EQ(cell(43, 62).coverCount, 1u);
    ASSERT_TRUE(step());
    // Set between two steps, so the next one both fades it and draws it. The quad therefore
    // carries 0.5 - 0.15 = 0.35, not the value written here.
    pot->flash = 0.5f;
    ASSERT_TRUE(step());

    struct Case {
        const char* what;
        const Block::Block& block;
        const Block::TexCoords& tex;
        float brightness;
        std::array<float, 4> mask;
    };
    const Case cases[] = {
        {"open grass", *openGrass, openGrass->texCoords, 1.0f, {0, 0, 0, 0}},
        {"covered grass", *coveredGrass, coveredGrass->texCoords, 0.55f, {0, 0, 0, 0}},
        {"the pot, flashing", *pot, pot->texCoords, 1.0f, {1, 1, 1, 0.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<WorldHarness::Quad> sprite = quadsWith(quads(DrawLayerId::Objects), c.tex, c.block);
        // Exactly one match is required before sprite[0] is read. Two would mean that the search
        // had also caught the other grass or that the sprite was drawn twice.
        ASSERT_EQ(sprite.size(), 1u);
        for (const VERTEX_PCTM& v : sprite[0]) {
            EXPECT_NEAR(v.r, c.brightness, 1e-6);
            EXPECT_EQ(v.a, 1.0f);
            EXPECT_NEAR(v.m3, c.mask[3], 1e-6);
            EXPECT_EQ(v.m0, c.mask[0]);
        }
    }
    // The shadows: the sprites mirrored, black at 40 %, on the ground.
    for (const Block::Block* b : std::initializer_list<const Block::Block*>{openGrass, pot, coveredGrass}) {
        // The list holds base pointers, so the shadow coordinates are reached through the
        // Container pointer for the pot and by a cast to Plant for the rest. The cast is valid
        // because both others are Grass; another family added to the list would need its own
        // branch.
        const Block::TexCoords& shadowTex = b == pot ? pot->shadowTexCoords : static_cast<const Block::Plant*>(b)->shadowTexCoords;
        const std::vector<WorldHarness::Quad> shadow = quadsWith(quads(DrawLayerId::Shadows), shadowTex, *b);
        ASSERT_EQ(shadow.size(), 1u);
        EXPECT_EQ(shadow[0][0].a, 0.4f);
        EXPECT_EQ(shadow[0][0].r, 0.0f);
        EXPECT_EQ(shadow[0][0].m2, 0.1f);
        EXPECT_EQ(shadow[0][0].m3, 1.0f);
        EXPECT_EQ(shadow[0][0].v, shadowTex[1]);
    }
    EXPECT_EQ(quads(DrawLayerId::Shadows).size(), 3u) << "solid terrain casts none";
    // The pot's flash fades 0.15 a frame.
    EXPECT_NEAR(pot->flash, 0.35f, 1e-6);
    // Traced from 0.35, three more frames give 0.20, 0.05 and then -0.10, which must be held at 0.
    // The comparison is exact because the end value is set and not reached by rounding.
    ASSERT_TRUE(step(3));
    EXPECT_EQ(pot->flash, 0.0f);
}

TEST_F(BlockClassTest, SolidGroundCoversItsCellAndTheTwoSouthOfItAndTakesItBackNeverBelowZero)
{
    const std::vector<Object*> wall = paint({"S",
                                             "D"},
                                            40, 60, {{'S', block(BlockType::Stone)}, {'D', block(BlockType::Dirt)}});
    // cover counts the solid blocks that shade the row, the one standing in it included.
    // coverAbove leaves that one out and counts just the blocks to the north.
    struct Count {
        uint32_t row;
        uint32_t cover;
        uint32_t coverAbove;
    };
    auto expectCounts = [&](const std::vector<Count>& counts) {
        for (const Count& c : counts) {
            SCOPED_TRACE(c.row);
            EXPECT_EQ(cell(40, c.row).coverCount, c.cover);
            EXPECT_EQ(cell(40, c.row).coverAboveCount, c.coverAbove);
        }
    };
    // The Stone at row 60 adds cover to rows 60, 61 and 62, the Dirt at row 61 to rows 61, 62 and
    // 63. Rows 61 and 62 get both and hold 2. The Dirt's own cell has one block above it, row 62
    // has two.
    expectCounts({{59, 0, 0}, {60, 1, 0}, {61, 2, 1}, {62, 2, 2}, {63, 1, 1}, {64, 0, 0}});
    EXPECT_TRUE(world().isCovered(cell(40, 63).centre));

    // Something else cleared the counts under the Stone: taking its share
    // back stops at 0.
    cell(40, 61).coverCount = 0;
    cell(40, 61).coverAboveCount = 0;
    // Cleared so that the expectation after the delete can be met by the delete alone; building
    // the wall may have set it already.
    world().lightingDirty = false;
    // Deleting the object directly is enough: the destructor takes the cover back, with no step in
    // between.
    delete wall[0];
    EXPECT_TRUE(world().lightingDirty) << "the ground relights once it is gone";
    // Row 61 was cleared by hand and stays at 0, while row 62 goes from 2 to 1 and keeps the
    // Dirt's share. Row 63 was out of the Stone's reach and does not change.
    expectCounts({{60, 0, 0}, {61, 0, 0}, {62, 1, 1}, {63, 1, 1}});
    delete wall[1];
    expectCounts({{61, 0, 0}, {62, 0, 0}, {63, 0, 0}});
}

// Compares exactly, with no tolerance, since the corners are expected never to have been written.
// A NaN corner counts as not zero.
bool allZero(const Block::Corners& quad)
{
    for (const Vector3& corner : quad) {
        if (corner.x != 0.0f || corner.y != 0.0f || corner.z != 0.0f) {
            return false;
        }
    }
    return true;
}

// One of each family on a type without a row.
constexpr auto kRowless = static_cast<BlockType>(200);
// Type 200 lies past the 78 rows of the block table, so the row lookup finds nothing. The three
// classes add no behaviour of their own to the look or the break; they pass this type to the
// constructor of their family.
class RowlessPlant final : public Block::Plant {
public:
    RowlessPlant(MassData* c, const Vector3& at) : Plant(c, at, kRowless, Breaking{3, 3, ItemId::None, 3.0f}) {}
};
// Uses a real drop table although it has no row, so that its break still throws items. The hit
// handler is empty because the test below never strikes it.
class RowlessChest final : public Block::Container {
public:
    RowlessChest(MassData* c, const Vector3& at) : Container(c, at, kRowless, 2) {}
    void onAttacked(AttackCollision&) override {}
};
class RowlessMineral final : public Block::Mineral {
public:
    RowlessMineral(MassData* c, const Vector3& at)
        : Mineral(c, at, kRowless, Breaking{SoundEffectId::Crash00, ItemId::Stone, HitSound::Hit00})
    {
    }
};

// Stands in for Block::create, which makes nothing for a type without a class. It takes a slot
// from the block allocator, constructs B there and fills in the cell; if there is no slot it
// returns null and leaves the cell untouched.
template <class B>
WorldHarness::Builder rowless()
{
    return [](MassData& c) -> Object* {
        void* slot = Block::allocate(sizeof(B));
        B* b = slot ? new (slot) B(&c, c.centre) : nullptr;
        if (b) {
            // The cell's half of the link, which the tests of the factory expect from
            // Block::create too. The constructor receives the cell but the pointer back to the
            // block is set here.
            c.block = b;
            c.blockType = b->type;
        }
        return b;
    };
}

TEST_F(BlockClassTest, ABlockWhoseTypeHasNoRowIsInvisibleAndBreaksAtItsFirstUpdate)
{
    // This local hides the harness's made<>() for the rest of the test. The three blocks stand in
    // columns 40, 42 and 44.
    const std::vector<Object*> made = paint({"P.C.M"}, 40, 60,
                                            {{'P', rowless<RowlessPlant>()},
                                             {'C', rowless<RowlessChest>()},
                                             {'M', rowless<RowlessMineral>()}});
    ASSERT_EQ(made.size(), 3u);
    auto* mineral = static_cast<RowlessMineral*>(made[2]);
    for (Object* object : made) {
        auto* b = static_cast<Block::Block*>(object);
        EXPECT_EQ(b->row, nullptr);
        // With no row to read hit points from, the block starts at 0. That is the state the
        // breaking test sets by hand, so the first update breaks it.
        EXPECT_EQ(b->hitPoints, 0);
    }
    // Its look has no frames: every quad stays at zero.
    for (const Block::Corners& q : mineral->quads) {
        EXPECT_TRUE(allZero(q));
    }
    EXPECT_TRUE(allZero(static_cast<RowlessPlant*>(made[0])->quad));
    ASSERT_TRUE(step());
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);
    // Compared with the item pool and not with a fixed number, because the tables decide how many
    // items fall. A quad drawn by one of the three blocks would make the two counts differ.
    EXPECT_EQ(quads(DrawLayerId::Objects).size(), poolCount(ObjectCategory::Items)) << "only the chest's drops show";
    EXPECT_EQ(cell(44, 61).coverCount, 0u) << "the mineral's cover went with it";
}

}  // namespace
