// The block base: what a block takes from its row, its life in its cell and
// the registries, the three hit rules, corner light, the push-out of points
// and characters, its frame quads, debris and drops, and the blocks' pass.
#include "world/block/Block.h"

#include "characters/collision/AttackCollision.h"
#include "characters/collision/Collision.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/numbers/AttackNumbers.h"
#include "characters/particle/BlockCrashParticle.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "engine/util/MathUtil.h"
#include "items/ItemFactory.h"

#include "support/WorldHarness.h"
#include "support/TestBlocks.h"
#include "support/TestTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <limits>
#include <vector>

namespace {

// What recordOrder catches ends up here, at namespace level because the recorder is a plain
// function that can hold nothing of its own. SetUp empties it before each test, and a test that
// drops items in several cases has to empty it between them.
std::vector<Item::Order> orders;
void recordOrder(const Item::Order& order)
{
    orders.push_back(order);
}

// The parts of a blow that the cases vary; a case names just the fields it changes. Designated
// initialisers have to follow the order of these fields, so reordering them can stop the cases
// below from compiling.
struct Blow {
    uint32_t damageA = 10;
    uint32_t damageB = 0;
    HitScope scope = HitScope::Both;
    AttackAttribute attribute = AttackAttribute::Normal;
    SoundEffectId sound = SoundEffectId::Jab00;
    uint16_t group = 1;
};

// Cells are 32 wide, so the centre of cell (40, 60) is x = 40 * 32 + 16 = 1296 and z = 60 * 32 +
// 16 = 1936. Cases that loop call endPlay() after each round, which lets the next round build on
// the same cells.
class BlockTest : public WorldHarness {
protected:
    void SetUp() override
    {
        WorldHarness::SetUp();
        // Around cell (40, 60), where most cases build.
        viewPoint = Vector3{1296, 0, 1936};
        orders.clear();
        // From here on a drop ends as an entry in `orders`, so the drop cases can check the id,
        // count, angles and speed that were asked for.
        Item::install(&recordOrder);
    }
    void TearDown() override
    {
        // The recorder comes out before the world goes down, the reverse of SetUp.
        Item::install(nullptr);
        WorldHarness::TearDown();
    }

    // Builds a block of class B in the given cell. The extra arguments go on to its constructor,
    // such as a row number for TestTerrain or TestPlant.
    template <class B, class... Args>
    B* block(uint32_t column, uint32_t row, Args&&... args)
    {
        return buildBlock<B>(cell(column, row), std::forward<Args>(args)...);
    }
    // The player's blow, from a box of half-size 8 at the player's position
    // lifted by 8; the player stands where told.
    AttackCollision* strike(const Vector3& from, const Blow& blow = {})
    {
        // Each call places a player of its own, so two strikes before one step are two attackers
        // with one box each.
        TestTarget* player = place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players, from);
        auto* box = new (Collision::allocate()) AttackCollision(player);
        // With half-size 8 and a lift of 8, the box reaches from the player's feet to 16 above
        // them.
        box->setAttack(0, blow.group, false, blow.scope, blow.damageA, blow.damageB, 8.0f, Vector3{0, 8, 0},
                       Vector3{0, 0, 0}, 1, blow.attribute, StatusEffect::Normal, blow.sound);
        // Nothing is hit yet: the hit tests run inside the next step(), so a case can place
        // several blows and have them land in the same frame.
        box->active = true;
        return box;
    }
    // Collects the pool's tasks in the order the pool walks them. The cast is unchecked, so the
    // category asked for must hold nothing but T at that moment.
    template <class T>
    std::vector<T*> all(ObjectCategory category) const
    {
        std::vector<T*> found;
        TaskList::Iterator it = world().getPool(category)->iterate();
        while (Task* task = it.next()) {
            found.push_back(static_cast<T*>(task));
        }
        return found;
    }
    // Returns a fresh legend on each call, so a caller may add marks of its own, as PushTest does
    // with 'B'.
    static Legend terrain()
    {
        return {{'#', [](MassData& c) { return buildBlock<TestTerrain>(c); }}};
    }
};

TEST_F(BlockTest, ABlockTakesItsRowAndRegistersInItsChunk)
{
    struct Case {
        const char* what;
        uint32_t type;
        bool solid;
        HitBox box;
        std::array<float, 4> push;
        int32_t hitPoints;
    };
    // The last row is the fallback for a type that has no table row: not solid, empty boxes and 0
    // hit points. The loop also reads those 0 points as the sign that `row` must be null.
    const Case cases[] = {
        {"Stone", 32, true, {-16, -16, 16, 16, 0, 64}, {-16, -16, 16, 16}, 60},
        {"Pot row", 2, true, {-12, -10, 12, 10, 0, 28}, {-12, -10, 12, 10}, 5},
        {"a type past the table", 500, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTerrain* b = block<TestTerrain>(10, 20, c.type);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->row != nullptr, c.hitPoints != 0);
        EXPECT_EQ(b->solid, c.solid);
        EXPECT_EQ(b->box.minX, c.box.minX);
        EXPECT_EQ(b->box.maxZ, c.box.maxZ);
        EXPECT_EQ(b->box.maxY, c.box.maxY);
        EXPECT_EQ(b->pushBounds, c.push);
        EXPECT_EQ(b->hitPoints, c.hitPoints);
        EXPECT_EQ(b->category, ObjectCategory::Blocks);
        EXPECT_EQ(b->drawLayer, DrawLayerId::Objects);
        // The node must be valid before its chunk is read. A chunk is 4 cells wide and a chunk row
        // holds 32 of them, so cell (10, 20) gives 20 / 4 * 32 + 10 / 4 = 162.
        ASSERT_TRUE(b->chunkNode.isValid());
        // Cell (10, 20) lies in chunk row 5, column 2.
        EXPECT_EQ(b->chunkNode.getAs<ChunkNode>()->chunk->index, 5u * 32u + 2u);
        world().endPlay();
    }
}

// A block without a row starts at 0 hit points, and a single step takes it out of both its pool
// and its cell.
TEST_F(BlockTest, ARowlessBlockBreaksAtItsFirstUpdate)
{
    block<TestTerrain>(40, 60, 500u);
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);
    EXPECT_EQ(cell(40, 60).block, nullptr);
}

TEST_F(BlockTest, ARemovedBlockEmptiesItsCellAndItsNeighboursLookAgain)
{
    // The blocks come back row by row: 0 is at (30, 40), 1 at (32, 40), 2 at (31, 41) and 3 at
    // (32, 41). The other three each touch number 2 by a side or a corner.
    const std::vector<Object*> made = paint({"#.#",
                                             ".##",
                                             "..."},
                                            30, 40, terrain());
    auto* centre = static_cast<TestTerrain*>(made[2]);
    ASSERT_EQ(&cell(31, 41), centre->cell);
    // A block has no box node until a step has run with it in the active range. Without this step
    // the box count below would have nothing to lose.
    step();
    const uint32_t chunkNodes = world().activeChunks->getNodes().getActiveCount();
    const uint32_t boxNodes = world().chunkBoxes->getNodes().getActiveCount();
    ASSERT_TRUE(centre->boxNode.isValid());
    // Painting let every block look once, as after the generator.
    for (size_t i : {0u, 1u, 3u}) {
        ASSERT_EQ(static_cast<TestTerrain*>(made[i])->refreshes, 1u) << i;
    }
    // No step follows: the destructor alone must empty the cell, give back both nodes and make the
    // neighbours look again.
    delete centre;
    EXPECT_EQ(cell(31, 41).block, nullptr);
    EXPECT_EQ(cell(31, 41).blockType, 0u);
    EXPECT_EQ(world().activeChunks->getNodes().getActiveCount(), chunkNodes - 1);
    EXPECT_EQ(world().chunkBoxes->getNodes().getActiveCount(), boxNodes - 1);
    // The three others are neighbours of the centre.
    for (size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(static_cast<TestTerrain*>(made[i])->refreshes, 2u) << i;
    }
}

TEST_F(BlockTest, AStruckBlockShowsItsNumberFlashesSparksAndSounds)
{
    struct Case {
        const char* what;
        bool hit00;
        SoundEffectId heard;
    };
    // The flag goes to TestTerrain's constructor and decides whether the block answers with the
    // blow's own sound or with Hit00.
    for (const Case& c : {Case{"the blow's sound", false, SoundEffectId::Jab00}, Case{"hit00", true, SoundEffectId::Hit00}}) {
        SCOPED_TRACE(c.what);
        // Stone at (1296, 0, 1936); the player's box reaches x 1302-1318.
        TestTerrain* stone = block<TestTerrain>(40, 60, 32u, c.hit00);
        strike(Vector3{1310, 0, 1936}, Blow{.damageA = 12});
        // Drops whatever was heard while building, so that the list compared below holds this
        // step's sounds alone.
        harness().clearSounds();
        step();
        EXPECT_EQ(stone->hitPoints, 60 - 12);
        EXPECT_FALSE(stone->dead);
        // The hit lands after the block's own update in that step, so the flash still has its full
        // value here.
        EXPECT_EQ(stone->flash, 0.8f);
        EXPECT_EQ(sounds(), std::vector<SoundEffectId>{c.heard});

        const std::vector<AttackNumbers*> numbers = all<AttackNumbers>(ObjectCategory::Numbers);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->colour, AttackNumbers::kBlockColour);
        EXPECT_EQ(numbers[0]->owner.get(), stone);
        EXPECT_EQ(numbers[0]->digitCount, 2u);
        EXPECT_EQ(numbers[0]->offset.y, 64.0f) << "from the top of the block";

        // The stone spans x 1280-1312 and the blow 1302-1318, so they share 1302-1312 with its
        // middle at 1307. In height they share 0-16, which gives 8; in z the blow is centred on
        // the stone.
        const std::vector<HitEffectNormal*> sparks = all<HitEffectNormal>(ObjectCategory::Effects);
        ASSERT_EQ(sparks.size(), 1u);
        EXPECT_EQ(sparks[0]->position.x, 1307.0f) << "the middle of the overlap";
        EXPECT_EQ(sparks[0]->position.y, 8.0f);
        EXPECT_EQ(sparks[0]->position.z, 1936.0f);

        // The flash falls 0.15 a frame from the next update on.
        step();
        EXPECT_NEAR(stone->flash, 0.65f, 1e-6);
        world().endPlay();
    }
}

// The points fall as for a normal blow, 60 - 7 = 53, while number, flash, spark and sound all stay
// away.
TEST_F(BlockTest, ASilentBlowLowersTheHitPointsAndShowsNothing)
{
    TestTerrain* stone = block<TestTerrain>(40, 60);
    strike(Vector3{1296, 0, 1936}, Blow{.damageA = 7, .attribute = AttackAttribute::Silence});
    harness().clearSounds();
    step();
    EXPECT_EQ(stone->hitPoints, 53);
    EXPECT_EQ(stone->flash, 0.0f);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 0u);
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u);
    EXPECT_TRUE(sounds().empty());
}

// A block counts as raised when its height is above 0; 4 is enough. The same blow is tried on
// three blocks because each follows a different hit rule.
TEST_F(BlockTest, TheHitScopeDecidesWhichBlocksABlowReaches)
{
    struct Case {
        const char* what;
        HitScope scope;
        AttackAttribute attribute;
        float blockHeight;
        bool hurt;
    };
    const Case cases[] = {
        {"grounded blow, grounded block", HitScope::Ground, AttackAttribute::Normal, 0.0f, true},
        {"grounded blow, raised block", HitScope::Ground, AttackAttribute::Normal, 4.0f, false},
        {"airborne blow, grounded block", HitScope::Air, AttackAttribute::Normal, 0.0f, false},
        {"airborne blow, raised block", HitScope::Air, AttackAttribute::Normal, 4.0f, true},
        {"both, grounded", HitScope::Both, AttackAttribute::Normal, 0.0f, true},
        {"both, raised", HitScope::Both, AttackAttribute::Normal, 4.0f, true},
        {"a scope no name gave", HitScope::None, AttackAttribute::Normal, 0.0f, false},
        {"an attribute no name gave", HitScope::Both, AttackAttribute::None, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTerrain* stone = block<TestTerrain>(40, 60);
        // The blocks stand two cells, or 64, apart. A block reaches at most 16 from its centre and
        // a blow 8, so no blow can touch a neighbour's block.
        TestPot* pot = block<TestPot>(42, 60);
        TestPlant* grass = block<TestPlant>(44, 60);
        for (Block::Block* b : std::initializer_list<Block::Block*>{stone, pot, grass}) {
            // The height is set before the strike, so the player stands at the block's height and
            // the boxes overlap in each case. That leaves scope and attribute as the sole reasons
            // for a miss.
            b->position.y = c.blockHeight;
            strike(b->position, Blow{.scope = c.scope, .attribute = c.attribute});
        }
        step();
        EXPECT_EQ(stone->hitPoints < 60, c.hurt) << "standard rule";
        EXPECT_EQ(pot->hitPoints < 5, c.hurt) << "plain rule";
        // The cutting rule looks at the scope alone.
        EXPECT_EQ(grass->dead, c.hurt || c.attribute == AttackAttribute::None) << "cutting rule";
        world().endPlay();
    }
}

TEST_F(BlockTest, TheStandardRuleRaisesTheDamageByTheLevelAndThePlainRuleDoesNot)
{
    // At level 1 a blow is 1.00025 times its parts.
    TestTerrain* stone = block<TestTerrain>(40, 60);
    TestPot* pot = block<TestPot>(50, 60);
    // The parts add up to 4000 so that the level shows as a whole point: 4000 * 1.00025 = 4001.
    // With a blow of 12 the raise would be lost in rounding.
    strike(stone->position, Blow{.damageA = 3000, .damageB = 1000});
    strike(pot->position, Blow{.damageA = 3000, .damageB = 1000});
    step();
    // Points are not stopped at 0: the stone ends at -3941 and the pot at -3995.
    EXPECT_EQ(stone->hitPoints, 60 - 4001);
    EXPECT_EQ(pot->hitPoints, 5 - 4000);
    EXPECT_TRUE(stone->dead);
    EXPECT_TRUE(pot->dead);
}

TEST_F(BlockTest, HugeDamageStopsTheHitPointsAtTheSmallestValue)
{
    struct Case {
        const char* what;
        bool plain;
        uint32_t damageA;
        uint32_t damageB;
    };
    // The first two cases go past the smallest 32-bit value and must stop there. The last just
    // fits: 5 - 2147483648 = -2147483643, five above the limit, so it must come out unclamped.
    const Case cases[] = {
        {"standard, 2^31", false, 0x80000000u, 0},
        {"plain, twice 2^32 - 1", true, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"plain, 2^31", true, 0x80000000u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both arms of the conditional need the same type, hence the casts to the base class.
        Block::Block* b = c.plain ? static_cast<Block::Block*>(block<TestPot>(40, 60))
                                  : static_cast<Block::Block*>(block<TestTerrain>(40, 60));
        strike(b->position, Blow{.damageA = c.damageA, .damageB = c.damageB});
        step();
        // Worked out in 64 bits, where neither the sum of the two parts nor the subtraction can
        // wrap; the clamp to the 32-bit range comes afterwards.
        const int64_t expected = c.plain ? int64_t{5} - (int64_t{c.damageA} + c.damageB)
                                         : int64_t{60} - int64_t{calcDamage(c.damageA, c.damageB, 1)};
        EXPECT_EQ(b->hitPoints, std::max<int64_t>(expected, std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(b->dead);
        const std::vector<AttackNumbers*> numbers = all<AttackNumbers>(ObjectCategory::Numbers);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->digitCount, 4u) << "9999, not a negative number";
        EXPECT_FALSE(numbers[0]->hasSign);
        world().endPlay();
    }
    // Points at or below 0 take no further damage, so they never wrap. (A
    // block there breaks before the next hit test; the rule itself is
    // asked here.)
    TestTerrain* stone = block<TestTerrain>(40, 60);
    // Just 3 above the smallest value, so taking off even a small blow would wrap round to a large
    // positive number.
    stone->hitPoints = std::numeric_limits<int32_t>::min() + 3;
    AttackCollision* box = strike(stone->position, Blow{.damageA = 0xFFFFFFFFu});
    // Calls the rule directly, without a step, because an update would break the block first.
    stone->onAttacked(*box);
    EXPECT_EQ(stone->hitPoints, std::numeric_limits<int32_t>::min() + 3);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 1u) << "the blow still shows";
}

TEST_F(BlockTest, ABlockAtZeroHitPointsIsPassedByLaterBoxesAndBreaksAtItsNextUpdate)
{
    TestPot* pot = block<TestPot>(40, 60);
    pot->position.y = 0.0f;
    // Two blows in one frame: the first takes the pot to exactly 0.
    strike(pot->position, Blow{.damageA = 5, .group = 1});
    // The second blow has its own player and its own group. It fails to count because the pot
    // already has no points left, which shows as a single number below.
    strike(pot->position, Blow{.damageA = 5, .group = 2});
    step();
    EXPECT_EQ(pot->hitPoints, 0);
    EXPECT_TRUE(pot->dead);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 1u) << "struck once";
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 1u) << "still standing this frame";
    // The pot's update now finds it at 0: it leaves the pool, throws its ten pieces and orders its
    // drops.
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 0u);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 10u);
    EXPECT_EQ(orders.size(), 3u) << "drop table 1: an apple and two cherries";
}

// The cutting rule ignores the blow's damage and sound. A blow of 0 still takes the plant to 0
// points, and Guard00 is heard although the blow carries Hit00.
TEST_F(BlockTest, ACutPlantMakesNoNumberFlashOrSparkAndPlaysGuard00)
{
    TestPlant* grass = block<TestPlant>(40, 60);
    strike(grass->position, Blow{.damageA = 0, .sound = SoundEffectId::Hit00});
    harness().clearSounds();
    step();
    EXPECT_EQ(grass->hitPoints, 0);
    EXPECT_TRUE(grass->dead);
    EXPECT_EQ(grass->flash, 0.0f);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 0u);
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u);
    EXPECT_EQ(sounds(), std::vector<SoundEffectId>{SoundEffectId::Guard00});
}

// The four values are the corners north-west, north-east, south-west and south-east. A corner on
// an open side gets 8, and the light loses 1 for each step along a block's edge or across into the
// next block.
TEST_F(BlockTest, CornerLightFloodsInFromOpenSides)
{
    using Light = std::array<uint8_t, 4>;
    struct Probe {
        uint32_t column;  // in the picture
        uint32_t row;
        Light light;
    };
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        uint32_t column;
        uint32_t row;
        std::vector<Probe> probes;
    };
    // 11 x 11 of rock, open ground around it.
    const std::vector<std::string> solid(11, std::string(11, '#'));
    // Row 0 has its gap at column 5, so the block at (5, 1) has 8 on its north corners and 7 on
    // its south ones. Crossing into (5, 2) costs one more, which gives 6 and 5.
    std::vector<std::string> openNorth = solid;
    openNorth[0][5] = '.';  // the only opening above block B at (5, 1)
    std::vector<std::string> diagonal = solid;
    diagonal[4][4] = '.';  // north-west of the block at (5, 5)
    // In the solid picture, light from the rim falls as 8 and 7 in the first block, then 6 and 5,
    // 4 and 3, 2 and 1, and is 0 from the fifth block on; the middle is the sixth. In the map's
    // corner, the north-west corner touches closed sides alone and gets 7 from the corners beside
    // it.
    const Case cases[] = {
        {"an isolated block", {"#"}, 60, 100, {{0, 0, {8, 8, 8, 8}}}},
        {"the middle of the rock", solid, 60, 100, {{5, 5, {0, 0, 0, 0}}}},
        {"one open cell north", openNorth, 60, 100, {{5, 1, {8, 8, 7, 7}}, {5, 2, {6, 6, 5, 5}}}},
        // The hole lights its neighbours' sides; the block diagonal to it
        // gets only what they pass on.
        {"a diagonal opening", diagonal, 60, 100, {{5, 5, {7, 6, 6, 5}}}},
        // Beyond the map's edge is neither open nor lit.
        {"a block in the map's corner", {"#"}, 0, 0, {{0, 0, {7, 8, 8, 8}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paint(c.picture, c.column, c.row, terrain());
        // Building terrain marks the lighting as out of date; the step floods it anew and clears
        // the mark.
        ASSERT_TRUE(world().lightingDirty);
        step();
        EXPECT_FALSE(world().lightingDirty);
        for (const Probe& p : c.probes) {
            // Probes count from the picture's top-left, so its place in the world is added.
            EXPECT_EQ(light(c.column + p.column, c.row + p.row), p.light) << "block " << p.column << ", " << p.row;
        }
        world().endPlay();
    }
}

TEST_F(BlockTest, OnlyTheBlocksOfTheActiveRangeAreUpdatedAndRelit)
{
    TestTerrain* inside = block<TestTerrain>(2, 2);
    TestTerrain* outside = block<TestTerrain>(100, 200);
    // A mark to recognise: a relit block standing alone would have 8 on all corners, so any change
    // from 3 gives an update away.
    outside->light = {3, 3, 3, 3};
    viewPoint = inside->position;
    step(2);
    EXPECT_EQ(inside->frameCounter, 2u);
    EXPECT_EQ(inside->light, (std::array<uint8_t, 4>{8, 8, 8, 8}));
    EXPECT_EQ(outside->frameCounter, 0u);
    EXPECT_EQ(outside->light, (std::array<uint8_t, 4>{3, 3, 3, 3})) << "kept as it was";
    EXPECT_FALSE(outside->boxNode.isValid());
    EXPECT_TRUE(inside->boxNode.isValid());
    EXPECT_TRUE(inside->drawHandle.isValid());
}

// A picture with the pushing block marked 'B' among rock '#', at a column
// and row 0 when `atWestEdge`, else at (49, 69).
class PushTest : public BlockTest {
protected:
    // Returns the block built for 'B', or null when the picture has none, so callers check before
    // using it. `atWestEdge` moves the picture to column 0; its top row is row 69 either way.
    Block::Block* paintWithB(const std::vector<std::string>& picture, bool atWestEdge)
    {
        Legend legend = terrain();
        // 'B' builds the same rock as '#', so the block can be told apart only by finding the
        // letter in the picture.
        legend['B'] = legend['#'];
        const uint32_t column = atWestEdge ? 0 : 49;
        paint(picture, column, 69, legend);
        for (uint32_t r = 0; r < picture.size(); ++r) {
            const size_t c = picture[r].find('B');
            if (c != std::string::npos) {
                return cell(column + static_cast<uint32_t>(c), 69 + r).block;
            }
        }
        return nullptr;
    }
    // A bare target that stands for an item or, in the box cases, for a character; pushing changes
    // nothing but its position.
    Object* point(const Vector3& at) { return place<TestTarget>(ObjectCategory::Items, ObjectCategory::Items, at); }
};

TEST_F(PushTest, APointIsPushedOutToTheNearerOpenEdge)
{
    const std::vector<std::string> alone = {"...", ".B.", "..."};
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        bool atWestEdge;
        float dx;  // from the block's centre; its push box is 16 each way
        float dz;
        float x;  // where the point ends, from the centre
        float z;
    };
    // The shortest way out wins. From (-12, 2) the edges are 4 away in the west, 28 east, 18 north
    // and 14 south, so the point goes west to -16. With rock in the west it leaves along z, where
    // south is nearer, and ends at z = 16. Ties go to z before x, to south before north and to
    // east before west.
    const Case cases[] = {
        {"on the west edge: not inside", alone, false, -16, 0, -16, 0},
        {"on the south edge: not inside", alone, false, 3, 16, 3, 16},
        {"near the west edge", alone, false, -12, 2, -16, 2},
        {"near the north edge", alone, false, 3, -13, 3, -16},
        {"equal x and z depths go along z", alone, false, 10, 10, 10, 16},
        {"in the middle: south", alone, false, 0, 0, 0, 16},
        {"in the middle, rock to the south: east", {"...", ".B.", ".#."}, false, 0, 0, 16, 0},
        {"near the west edge, rock to the west: along z", {"...", "#B.", "..."}, false, -12, 2, -12, 16},
        {"near the north edge, rock to the north: along x", {".#.", ".B.", "..."}, false, 3, -13, 16, -13},
        // West of the map counts as closed: to the nearer of north and south.
        {"at the map's west edge, near the west", {"B.", ".."}, true, -13, -4, -13, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block::Block* b = paintWithB(c.picture, c.atWestEdge);
        ASSERT_NE(b, nullptr);
        Object* p = point(Vector3{b->position.x + c.dx, 0.0f, b->position.z + c.dz});
        // A case whose end equals its start expects no push, and the return value must say so. The
        // edge itself counts as outside.
        const bool inside = c.x != c.dx || c.z != c.dz;
        EXPECT_EQ(b->pushPoint(*p), inside);
        // The positions are whole numbers of modest size, which floats hold exactly, so plain
        // equality is fine.
        EXPECT_EQ(p->position.x - b->position.x, c.x);
        EXPECT_EQ(p->position.z - b->position.z, c.z);
        world().endPlay();
    }
}

// Same rules as for a point, with the block's edges moved out by the character's own half-size: 16
// + 12 = 28. A character at -26 overlaps by 2 and ends at -28, where the boxes just touch.
TEST_F(PushTest, ACharacterIsPushedOutByItsTerrainBox)
{
    const std::array<float, 4> terrainBox{-12, -12, 12, 12};
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        float dx;
        float dz;
        float x;
        float z;
    };
    const Case cases[] = {
        {"touching from the west", {".B."}, -28, 0, -28, 0},
        {"overlapping from the west by 2", {".B."}, -26, 3, -28, 3},
        {"overlapping from the north by 1", {".B."}, 5, -27, 5, -28},
        {"centred: south", {".B."}, 0, 0, 0, 28},
        {"overlapping from the west, rock there: along z", {"#B."}, -26, 3, -26, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block::Block* b = paintWithB(c.picture, false);
        ASSERT_NE(b, nullptr);
        Object* character = point(Vector3{b->position.x + c.dx, 0.0f, b->position.z + c.dz});
        EXPECT_EQ(b->pushBox(*character, terrainBox), c.x != c.dx || c.z != c.dz);
        EXPECT_EQ(character->position.x - b->position.x, c.x);
        EXPECT_EQ(character->position.z - b->position.z, c.z);
        world().endPlay();
    }
}

// The point stands on the plant's centre, the place from which a solid block would push it south.
TEST_F(PushTest, APlantPushesNothingOut)
{
    TestPlant* grass = block<TestPlant>(40, 60);
    Object* p = point(grass->position);
    EXPECT_FALSE(grass->pushPoint(*p));
    EXPECT_FALSE(grass->pushBox(*p, {-12, -12, 12, 12}));
    EXPECT_EQ(p->position.x, grass->position.x);
}

TEST_F(BlockTest, FrameQuadsAndTextureCoordinatesComeFromTheRowsFrame)
{
    // Grass: entry 0 of its row, scaled by the row's sprite scale.
    TestPlant* grass = block<TestPlant>(40, 60);
    const BlockRow& row = *grass->row;
    const float* rect = nullptr;
    const float* offset = nullptr;
    float slice = 0.0f;
    // getFrame returns false when the frame exists, hence ASSERT_FALSE. The rectangle and offset
    // are pointers that it fills in, so nothing may read them after a failure.
    ASSERT_FALSE(row.getFrame(0, 3, &rect, &offset, &slice));
    const float s = row.spriteScale;
    const float width = std::fabs(rect[2] - rect[0]) * s;
    const float height = std::fabs(rect[3] - rect[1]) * s;

    grass->position.y = 5.0f;
    Vector3 quad[4]{};
    Vector3 shadow[4]{};
    grass->buildFrameQuad(quad, shadow, 0, 3);
    // The sprite hangs from its pivot at the position, lifted by the height.
    EXPECT_EQ(quad[0].x, roundHalfAway(grass->position.x - offset[0] * s));
    EXPECT_EQ(quad[0].y, roundHalfAway(grass->position.z - 5.0f - offset[1] * s));
    // Corner 0 is the top-left and corner 3 the bottom-right. The size is rounded by itself and
    // added to the rounded corner, so a sprite keeps its size wherever it stands.
    EXPECT_EQ(quad[3].x - quad[0].x, roundHalfAway(width));
    EXPECT_EQ(quad[3].y - quad[0].y, roundHalfAway(height));
    // The shadow: half as tall, on the ground, pivoted at the shadow offset.
    EXPECT_EQ(shadow[0].y, roundHalfAway(grass->position.z - row.shadowOffset * s));
    EXPECT_EQ(shadow[3].y - shadow[0].y, roundHalfAway(height * 0.5f));

    // The texture size turns the frame's pixels into the 0-1 coordinates expected below: u, v and
    // slice for each of the four corners in turn.
    float width0 = 0.0f;
    float height0 = 0.0f;
    ASSERT_FALSE(getImageInfo(&width0, &height0, nullptr, DataTables::kObjectList, nullptr));
    std::array<float, 12> tex{};
    std::array<float, 12> shadowTex{};
    grass->buildFrameTexcoords(tex.data(), shadowTex.data(), 0, 3);
    EXPECT_EQ(tex, (std::array<float, 12>{rect[0] / width0, rect[1] / height0, slice, rect[2] / width0,
                                          rect[1] / height0, slice, rect[0] / width0, rect[3] / height0, slice,
                                          rect[2] / width0, rect[3] / height0, slice}));
    // Mirrored top to bottom.
    EXPECT_EQ(shadowTex[1], tex[7]);
    EXPECT_EQ(shadowTex[7], tex[1]);
    EXPECT_EQ(shadowTex[0], tex[0]);

    // A step past the sequence, a missing row or a missing list writes
    // nothing.
    const std::array<float, 12> untouched{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    std::array<float, 12> kept = untouched;
    Vector3 keptQuad[4] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    // seqLen is the first step past the end, since steps count from 0. The nines stand for memory
    // that must be left alone.
    grass->buildFrameTexcoords(kept.data(), nullptr, 0, row.entries[0].seqLen);
    grass->buildFrameQuad(keptQuad, nullptr, 7, 0);
    TestTerrain* rowless = block<TestTerrain>(42, 60, 500u);
    rowless->buildFrameQuad(keptQuad, nullptr, 0, 0);
    rowless->buildFrameTexcoords(kept.data(), nullptr, 0, 0);
    // The installed list is kept and put back straight after the call, because the code that
    // follows still needs it.
    ImageListManager* lists = ImageListManager::installed();
    ImageListManager::install(nullptr);
    grass->buildFrameTexcoords(kept.data(), nullptr, 0, 0);
    ImageListManager::install(lists);
    EXPECT_EQ(kept, untouched);
    EXPECT_EQ(keptQuad[0].x, 9.0f);
}

TEST_F(BlockTest, DebrisIsCutFromTheBlocksCurrentFrame)
{
    TestPlant* grass = block<TestPlant>(40, 60);
    // Step 5 is looked up through the sequence, which gives the rectangle to cut from; the pieces
    // must use this frame and not the first one.
    grass->animStep = 5;
    const AnimationEntry& entry = grass->row->entries[0];
    const float* rect = entry.rects[entry.sequence[5]];
    float width = 0.0f;
    float height = 0.0f;
    ASSERT_FALSE(getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr));

    grass->spawnCrashParticles(6, 4.0f, 2.0f);
    std::vector<BlockCrashParticle*> pieces = all<BlockCrashParticle>(ObjectCategory::Particles);
    ASSERT_EQ(pieces.size(), 6u);
    for (const BlockCrashParticle* piece : pieces) {
        EXPECT_EQ(piece->position.x, grass->position.x);
        EXPECT_EQ(piece->scale.x, 2.0f);
        EXPECT_EQ(piece->piece, 4.0f);
        // Multiplying by the texture size turns the coordinates back into pixels. The half pixel
        // of slack in the bounds covers rounding in that round trip.
        const float left = piece->texCoords[0] * width;
        const float top = piece->texCoords[1] * height;
        EXPECT_FLOAT_EQ(left, std::round(left)) << "whole pixels";
        EXPECT_GE(left, rect[0] - 0.5f);
        EXPECT_LE(left + 4.0f, rect[2] + 0.5f);
        EXPECT_GE(top, rect[1] - 0.5f);
        EXPECT_LE(top + 4.0f, rect[3] + 0.5f);
        // Index 9 is the u of the fourth corner, one piece width of 4 to the right of the first.
        EXPECT_FLOAT_EQ(piece->texCoords[9] * width, left + 4.0f);
        EXPECT_EQ(piece->texCoords[2], entry.imageSlot);
        EXPECT_TRUE(piece->chunkNode.isValid());
    }
    // A step past the sequence or an entry past the row's makes none.
    grass->animStep = entry.seqLen;
    grass->spawnCrashParticles(3, 4.0f, 2.0f);
    // The step goes back to a good one so that the bad entry is the one thing that can stop the
    // debris.
    grass->animStep = 0;
    grass->animEntry = grass->row->entryCount;
    grass->spawnCrashParticles(3, 4.0f, 2.0f);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 6u);
}

TEST_F(BlockTest, ABrokenBlockDropsItsTableOrItsRowsItem)
{
    struct Case {
        const char* what;
        std::function<Block::Block*()> make;
        std::vector<ItemId> items;
    };
    // The table has the first say: even an empty one gives no drops and does not fall back to the
    // row's item. Without a table the row's item is ordered as it is, so grass still makes one
    // order, for None.
    const Case cases[] = {
        {"a pot: drop table 1", [&] { return block<TestPot>(40, 60); },
         {ItemId::Apple, ItemId::Cherry, ItemId::Cherry}},
        {"a seedling: no table, its row's fruit", [&] { return block<TestPlant>(40, 60, 10u); }, {ItemId::Apple}},
        {"grass: no table, its row's nothing", [&] { return block<TestPlant>(40, 60, 1u); }, {ItemId::None}},
        {"a table without pairs", [&] {
             Block::Block* b = block<TestPot>(40, 60);
             b->dropTable = 0;
             return b;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orders.clear();
        // Built inside the loop and not in the table, because endPlay() clears the blocks of the
        // round before.
        Block::Block* b = c.make();
        // A second generator with the same seed foretells the draws. The world's is seeded after
        // the block is built, so draws made while building cannot shift the sequence.
        Random expected;
        expected.seed(777);
        world().random->seed(777);
        // The arguments are spread and base for the pitch, then for the speed: pitch is -65 plus a
        // draw from 60, and speed is 2 plus a draw from 3.
        b->dropItems(60.0f, -65.0f, 3.0f, 2.0f);
        ASSERT_EQ(orders.size(), c.items.size());
        for (size_t i = 0; i < orders.size(); ++i) {
            // Yaw, pitch, speed: drawn in that order.
            const float yaw = expected.nextFloat(360.0f);
            const float pitch = -65.0f + expected.nextFloat(60.0f);
            const float speed = 2.0f + expected.nextFloat(3.0f);
            EXPECT_EQ(orders[i].id, c.items[i]);
            EXPECT_EQ(orders[i].count, 1u);
            EXPECT_EQ(orders[i].yaw, yaw);
            EXPECT_EQ(orders[i].pitch, pitch);
            EXPECT_EQ(orders[i].speed, speed);
            EXPECT_EQ(orders[i].position.x, b->position.x);
            EXPECT_EQ(orders[i].position.z, b->position.z);
        }
        world().endPlay();
    }
}

}  // namespace
