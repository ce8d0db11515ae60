// Items in the world step: the factory and its classes, a throw from start
// to rest, resting items pushed apart and out of blocks, the map's edge,
// the pool that gives way oldest first, the end of a used-up item, chunk
// changes, the sprite and its shadow, and an item of no known kind.
#include "items/Item.h"

#include "engine/object/ChunkNode.h"
#include "engine/object/CObject.h"
#include "engine/util/Blink.h"
#include "items/ItemClasses.h"
#include "items/ItemFactory.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"
#include "support/ItemWorld.h"
#include "support/TestBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks items by stepping a small world and reading back what a step leaves behind: velocities,
// positions, sounds, pool counts and drawn quads. The fixture wraps makeItem and adds exact tests
// for motion. Tests that step the world first put viewPoint near their items, because an item
// outside the active range would not be stepped. Handles stand in for raw pointers where an item
// may go during a step. The asserts here pin ids to their numbers at compile time, so a shifted
// table stops the build.
static_assert(Item::Apple::kKind == ItemId::Apple && static_cast<uint32_t>(Item::Apple::kKind) == 1);
static_assert(static_cast<uint32_t>(Item::TopazBlock::kKind) == 57);
static_assert(static_cast<uint32_t>(Item::Diamond::kKind) == 71);

// Adds to the item world only what motion tests need: placing an item together with the view, and
// reading its velocity.
class ItemTest : public ItemWorld {
protected:
    // One item at the position, the active range around it.
    Item::Item* itemAt(const Vector3& at, ItemId id = ItemId::Apple, uint32_t count = 1)
    {
        // Set before the item is made, so its surroundings already lie in the active range when
        // the first step comes.
        viewPoint = at;
        return makeItem(id, at, count);
    }
    // Compares with exactly zero, so a slide that has merely become tiny does not count; friction
    // has to end in a true zero.
    static bool still(const Item::Item& item)
    {
        return item.velocity.x == 0.0f && item.velocity.y == 0.0f && item.velocity.z == 0.0f;
    }
    // Leaves y out, so that gravity does not disturb a check of friction.
    float horizontalSpeed(const Item::Item& item) const
    {
        return std::sqrt(item.velocity.x * item.velocity.x + item.velocity.z * item.velocity.z);
    }
};

TEST_F(ItemTest, OnlyTheIdsOfTheTableMakeItems)
{
    begin();
    // 0 is just below the first id and 72 just past the last, 71; the largest value would show a
    // table index that wraps or is taken as signed.
    for (const uint32_t id : {0u, 72u, 100u, 0xFFFFFFFFu}) {
        Item::create(static_cast<ItemId>(id), {500, 0, 500}, 1.0f, 1, 0.0f, 0.0f);
        EXPECT_EQ(countOf(ObjectCategory::Items), 0u) << "id " << id;
    }
    // The same call with a known id does add an item, so the zero counts above come from the ids
    // and not from the other arguments.
    Item::create(ItemId::Apple, {500, 0, 500}, 1.0f, 1, 0.0f, 0.0f);
    EXPECT_EQ(countOf(ObjectCategory::Items), 1u);
}

// Item n is of class Kind<n>, has the row of id n, and the row's picture
// is in the built object list.
template <uint32_t... n>
void expectEachKindMakesItsClass(ItemTest& test, std::integer_sequence<uint32_t, n...>,
                                 const std::function<Item::Item*(ItemId)>& make)
{
    // Takes the id as a type, an integral_constant, because Kind<id> needs it at compile time
    // while make gets the same id as a run-time value. An ASSERT that fails in here leaves only
    // this lambda, so the remaining kinds are still checked.
    const auto check = [&](auto kind) {
        constexpr ItemId id = decltype(kind)::value;
        SCOPED_TRACE(std::string(kItemNames[static_cast<uint32_t>(id)]));
        Item::Item* item = make(id);
        ASSERT_NE(item, nullptr);
        // The factory returns the base class; the cast gives null if the id was sent to another
        // kind's class.
        EXPECT_NE(dynamic_cast<Item::Kind<id>*>(item), nullptr);
        EXPECT_EQ(item->id, id);
        ASSERT_NE(item->row, nullptr);
        EXPECT_EQ(item->row->name, kItemNames[static_cast<uint32_t>(id)]);
        // Twelve zeros would mean that no picture was found for the item.
        EXPECT_NE(item->texCoords, (std::array<float, 12>{})) << "its picture is in the object list";
        EXPECT_EQ(item->texCoords[2], item->row->entries[0].imageSlot);
        // Gives the pool entry back at once. The caller counts zero items afterwards, which also
        // shows that deleting takes an item out of the pool.
        delete item;
    };
    (check(std::integral_constant<ItemId, static_cast<ItemId>(n + 1)>{}), ...);
    (void)test;
}

TEST_F(ItemTest, EachOfTheSeventyOneIdsMakesItsOwnClassWithItsPicture)
{
    begin();
    // The sequence runs from 0 to 70 and each number is raised by one, giving ids 1 to 71; id 0
    // makes no item.
    expectEachKindMakesItsClass(*this, std::make_integer_sequence<uint32_t, kItemCount - 1>{},
                                [this](ItemId id) { return makeItem(id, {500, 0, 500}, 2); });
    EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
}

TEST_F(ItemTest, AThrownItemRisesFallsLandsSlidesAndRestsThenGlows)
{
    begin();
    const Vector3 start{1000, 0, 1000};
    viewPoint = start;
    // Speed 8 toward yaw 45, pitched 45 up.
    Item::Item* item = makeItem(ItemId::Apple, start, 1, 8.0f, 45.0f, -45.0f);
    ASSERT_NE(item, nullptr);
    // Pitch -45 splits the speed of 8 into 5.657 up and 5.657 along the ground, and yaw 45 splits
    // the latter into 4 on x and -4 on z. A negative pitch thus points up, and yaw 0 points toward
    // -z.
    EXPECT_NEAR(item->velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(item->velocity.y, 5.656854f, 1e-4f);
    EXPECT_NEAR(item->velocity.z, -4.0f, 1e-4f);
    const float horizontal = horizontalSpeed(*item);

    CObject handle;
    // The loop asks the handle before touching the item, so an item that vanished ends the loop
    // instead of being read after its end.
    handle.set(item);
    const Blink& blink = *world().blink;
    float peak = 0.0f;
    int landedAt = -1;
    int restedAt = -1;
    int item00 = 0;
    // Runs well past the expected landing in step 30, so that a second landing sound or a late
    // bounce would show in the totals.
    for (int s = 1; s <= 80 && handle.isValid(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        // Taken before the step, since the climb expected below depends on the velocity and height
        // the step started with.
        const Vector3 before = item->velocity;
        const float height = item->position.y;
        ASSERT_TRUE(step());
        for (SoundEffectId played : stepSounds()) {
            // Summed over the whole flight: the sounds are those of one step, and the check at the
            // end wants exactly one landing.
            item00 += played == SoundEffectId::Item00 ? 1 : 0;
        }
        peak = std::max(peak, item->position.y);
        if (landedAt < 0) {
            // In the air only gravity changes the climb: 0.4 a step, from
            // the first step that starts above the ground.
            const float expected = height > 0.0f ? before.y - 0.4f : before.y;
            // An exact zero works as the sign of landing because the step puts an item that falls
            // below the ground back onto it. After 29 steps y is about 1.7; the 30th would take it
            // to about -4.3.
            if (item->position.y == 0.0f) {
                landedAt = s;
                EXPECT_EQ(item->velocity.y, 0.0f);
                EXPECT_EQ(item00, 1) << "item00 on landing";
            } else {
                EXPECT_FLOAT_EQ(item->velocity.y, expected);
                EXPECT_EQ(item00, 0);
            }
        }
        // Friction takes 0.2 off the slide each step until it stops.
        EXPECT_NEAR(horizontalSpeed(*item), std::max(0.0f, horizontal - 0.2f * static_cast<float>(s)), 1e-3f);
        if (restedAt < 0 && item->atRest) {
            restedAt = s;
        }
        // The blink is read after the step, so the item must have used the alpha this step ended
        // with. With an alpha of 0.5 the glow is 0.15; while moving it is 0.
        EXPECT_FLOAT_EQ(item->mask[3], item->atRest ? blink.alpha() * 0.2f + 0.05f : 0.0f);
        EXPECT_GE(item->position.y, 0.0f);
    }
    ASSERT_TRUE(handle.isValid());
    // The climb tops out near 42.9 after 15 steps, so 20 leaves wide room and only rules out an
    // item that hardly left the ground.
    EXPECT_GT(peak, 20.0f) << "it rose first";
    // Up at 5.66 a step and down 0.4 a step: back on the ground in the 30th
    // step, when the 5.66 of slide, 0.2 a step, has just run out in the air.
    EXPECT_EQ(landedAt, 30);
    EXPECT_EQ(item00, 1) << "one landing";
    EXPECT_EQ(restedAt, 30);
    EXPECT_TRUE(still(*item));

    // At rest it glows with the world's blink, which the step moves on.
    std::vector<float> glows;
    for (int s = 0; s < 8; ++s) {
        ASSERT_TRUE(step());
        EXPECT_FLOAT_EQ(item->mask[3], blink.alpha() * 0.2f + 0.05f);
        glows.push_back(item->mask[3]);
    }
    // A blink that stood still would pass the comparison in the loop, so the glows must also
    // differ among themselves.
    EXPECT_NE(*std::min_element(glows.begin(), glows.end()), *std::max_element(glows.begin(), glows.end()));
}

TEST_F(ItemTest, AnItemThrownAlongTheGroundSlidesToRestSilently)
{
    begin();
    // Speed 2 toward +z (yaw 180): 1.8, 1.6, ... 0 a step, 9 units in all.
    Item::Item* item = itemAt({1000, 0, 1000});
    // Set directly, so the slide starts from exactly 2 on z with no rounding from angles on the
    // other axes.
    item->velocity = Vector3{0, 0, 2};
    int restedAt = -1;
    for (int s = 1; s <= 12; ++s) {
        ASSERT_TRUE(step());
        // Resting after a slide makes no sound; the landing sound belongs to an item that comes
        // down.
        EXPECT_TRUE(stepSounds().empty());
        if (restedAt < 0 && item->atRest) {
            restedAt = s;
        }
    }
    // 2 divided by 0.2 is 10 steps. Friction is taken before the move, which is why the first step
    // covers 1.8 and not 2, and why the sum is 9.
    EXPECT_EQ(restedAt, 10);
    EXPECT_NEAR(item->position.z, 1009.0f, 1e-3f);
    EXPECT_EQ(item->position.x, 1000.0f);
    EXPECT_EQ(item->position.y, 0.0f);
}

TEST_F(ItemTest, RestingItemsSlideApartAlongTheGroundOnly)
{
    begin();
    viewPoint = Vector3{1005, 0, 1000};
    Item::Item* left = makeItem(ItemId::Apple, {1000, 0, 1000});
    Item::Item* right = makeItem(ItemId::Apple, {1010, 0, 1000});
    // One in the air above them neither pushes nor is pushed.
    Item::Item* high = makeItem(ItemId::Apple, {1005, 200, 1000});
    ASSERT_TRUE(left && right && high);
    // Taken from the rows rather than written as a number, so a change of the table's radii does
    // not break the test.
    const float reach = left->row->separationRadius + right->row->separationRadius;
    // The two start 10 apart; with a smaller reach they would not overlap and there would be no
    // push to observe.
    ASSERT_GT(reach, 10.0f);

    ASSERT_TRUE(step());
    EXPECT_LT(left->velocity.x, 0.0f);
    EXPECT_GT(right->velocity.x, 0.0f);
    // Checked only after this first step. Falling 0.4 faster with each step, the high item comes
    // down from 200 well within the 100 steps that follow.
    EXPECT_EQ(high->velocity.x, 0.0f);
    for (int s = 0; s < 100; ++s) {
        ASSERT_TRUE(step());
        // The items differ only in x, so a push along the line between them must leave z exactly
        // as it was.
        EXPECT_EQ(left->position.z, 1000.0f);
        EXPECT_EQ(right->position.z, 1000.0f);
    }
    EXPECT_GE(right->position.x - left->position.x, reach) << "apart past the sum of their radii";
    // The start positions add up to 2010, and equal and opposite pushes keep that sum.
    EXPECT_FLOAT_EQ(left->position.x + right->position.x, 2010.0f) << "each pushed as far";
    EXPECT_TRUE(still(*left));
    EXPECT_EQ(left->position.y, 0.0f);
}

TEST_F(ItemTest, APushIsNeverDownward)
{
    begin();
    viewPoint = Vector3{1005, 0, 1000};
    Item::Item* lower = makeItem(ItemId::Apple, {1000, 0, 1000});
    Item::Item* upper = makeItem(ItemId::Apple, {1004, 0, 1000});
    // Needed first, because collide relies on the ground state that a step leaves in both items.
    ASSERT_TRUE(step());
    // Both still count as on the ground; the lower one's push would point down.
    lower->position.y = -6.0f;
    lower->velocity = Vector3{0, 0, 0};
    upper->velocity = Vector3{0, 0, 0};
    // Called without a step, so gravity and friction do not touch the velocities and only the push
    // shows. From the upper item to the lower one the line is (-4, -6): its x part stays, its
    // downward part is dropped.
    lower->collide();
    upper->collide();
    EXPECT_EQ(lower->velocity.y, 0.0f);
    EXPECT_LT(lower->velocity.x, 0.0f);
    EXPECT_GT(upper->velocity.y, 0.0f) << "pushed away from the lower one, upward";
}

TEST_F(ItemTest, ItemsStayEightUnitsInsideTheMap)
{
    begin();
    // The far edges depend on the map's size, so the expected values are counted back from it.
    const Vector3 size = world().map->getWorldSize();
    const struct {
        Vector3 at;
        float x;
        float z;
    } cases[] = {
        {{3, 0, 1000}, 8, 1000},
        {{size.x - 2, 0, 1000}, size.x - 8, 1000},
        {{1000, 0, 1}, 1000, 8},
        {{1000, 0, size.z - 5}, 1000, size.z - 8},
        {{8, 0, 8}, 8, 8},
    };
    // Near and far edges are tried on both axes. The last case starts exactly on the margin in
    // both and must stay where it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
        Item::Item* item = itemAt(c.at);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(step());
        EXPECT_EQ(item->position.x, c.x);
        EXPECT_EQ(item->position.z, c.z);
        // Clears up after each case, so the next one is judged by its own item alone.
        end();
    }
}

TEST_F(ItemTest, ABlockPushesAnItemOut)
{
    // A map of a single block cell at column 20, row 20; the legend says what '#' builds.
    const Legend rock = {{'#', [](MassData& c) -> Object* { return buildBlock<TestTerrain>(c); }}};
    begin({.map = {"#"}, .column = 20, .row = 20, .legend = rock});
    const Vector3 centre = cell(20, 20).centre;
    // 3 and 2 units off the centre: inside the block, with a different distance on each axis.
    Item::Item* item = itemAt(Vector3{centre.x + 3, 0, centre.z + 2});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(step());
    const auto* block = dynamic_cast<Block::Block*>(cell(20, 20).block);
    ASSERT_NE(block, nullptr);
    // The bounds are relative to the cell's centre, in the order low x, low z, high x, high z, so
    // the item's position is made relative as well.
    const std::array<float, 4>& b = block->pushBounds;
    const float dx = item->position.x - centre.x;
    const float dz = item->position.z - centre.z;
    // All four comparisons are strict, so an item resting exactly on a side counts as outside. One
    // step must be enough to get there.
    EXPECT_FALSE(dx > b[0] && dx < b[2] && dz > b[1] && dz < b[3]) << "at " << dx << ", " << dz;
}

TEST_F(ItemTest, AFullPoolDropsItsOldestItemForANewOne)
{
    begin();
    TaskList& pool = *world().getPool(ObjectCategory::Items);
    CObject oldest;
    CObject second;
    // getCount is the pool's capacity, not its fill, so the loop ends with no entry free.
    for (uint32_t i = 0; i < pool.getCount(); ++i) {
        Item::Item* item = makeItem(ItemId::Stone, {500, 0, 500});
        ASSERT_NE(item, nullptr) << "item " << i;
        // Handles to the first two are kept: one must become invalid, the other must show that no
        // more than one item was given up.
        if (i == 0) {
            oldest.set(item);
        } else if (i == 1) {
            second.set(item);
        }
    }
    ASSERT_EQ(pool.getFreeCount(), 0);
    Item::Item* newest = makeItem(ItemId::Apple, {600, 0, 600});
    ASSERT_NE(newest, nullptr);
    EXPECT_FALSE(oldest.isValid());
    EXPECT_TRUE(second.isValid());
    EXPECT_EQ(pool.getActiveCount(), pool.getCount());
    // The list is ordered by age, so once the oldest has gone the second item stands first and the
    // newest last.
    EXPECT_EQ(pool.getFirst(), second.get());
    EXPECT_EQ(pool.getLast(), newest);
}

TEST_F(ItemTest, AnItemWhoseCountReachesZeroGoesAtItsNextUpdate)
{
    begin();
    Item::Item* item = itemAt({500, 0, 500}, ItemId::Apple, 4);
    // A control step with a count left: the item must survive an ordinary update.
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Items), 1u);
    // Changing the count does not remove the item by itself; the item notices it in its own
    // update.
    item->count = 0;
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
    // It goes before it is drawn, so the step that removes it leaves no sprite behind.
    EXPECT_TRUE(quads(DrawLayerId::Objects).empty());
}

TEST_F(ItemTest, AnItemCrossingIntoAnotherChunkIsRegisteredThere)
{
    begin();
    // Toward +x at 4 a step, two units short of the second chunk.
    viewPoint = Vector3{128, 0, 64};
    Item::Item* item = makeItem(ItemId::Apple, {126, 0, 64}, 1, 4.0f, 90.0f, 0.0f);
    ASSERT_NE(item, nullptr);
    const ActiveChunkManager& chunks = *world().activeChunks;
    // Looks the node up anew at each call, since crossing may give the item another node and a
    // kept pointer could be stale.
    const auto chunkOf = [&] { return item->chunkNode.getAs<ChunkNode>()->chunk->index; };
    EXPECT_EQ(chunkOf(), chunks.chunkIndexAt(126, 64));
    ASSERT_TRUE(step());
    // Friction leaves 3.8 of the 4, so one step takes the item from 126 to about 129.8, across the
    // border at 128.
    ASSERT_GT(item->position.x, 128.0f);
    ASSERT_TRUE(item->chunkNode.isValid());
    EXPECT_EQ(chunkOf(), chunks.chunkIndexAt(item->position.x, 64));
    // Guards the check above, which would prove nothing if both positions lay in one chunk.
    EXPECT_NE(chunkOf(), chunks.chunkIndexAt(126, 64));
    // Still stepped from its new chunk.
    const float x = item->position.x;
    ASSERT_TRUE(step());
    EXPECT_GT(item->position.x, x);
    EXPECT_TRUE(item->boxNode.isValid());
}

TEST_F(ItemTest, TheSpriteAndItsShadowShrinkingWithHeight)
{
    begin();
    const ItemRow& apple = row(ItemId::Apple);
    const float* rect = nullptr;
    const float* offset = nullptr;
    // getFrame returns false when it succeeds, and then points rect and offset at the frame's
    // data.
    ASSERT_FALSE(apple.getFrame(0, 0, &rect, &offset, nullptr));
    // The absolute value keeps the width positive even for a rectangle whose sides are given in
    // reverse.
    const float width = std::fabs(rect[2] - rect[0]) * apple.spriteScale;

    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "far up" : "on the ground");
        // In the high case the item falls 0.4 during the step, so the expected y uses its present
        // height and not 400.
        Item::Item* item = itemAt({1000, high ? 400.0f : 0.0f, 1000});
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(step());
        const std::vector<WorldHarness::Quad> sprites = quads(DrawLayerId::Objects);
        const std::vector<WorldHarness::Quad> shadows = quads(DrawLayerId::Shadows);
        ASSERT_EQ(sprites.size(), 1u);
        ASSERT_EQ(shadows.size(), 1u);
        const WorldHarness::Quad& sprite = sprites[0];
        const WorldHarness::Quad& shadow = shadows[0];
        EXPECT_FLOAT_EQ(sprite[1].x - sprite[0].x, width);
        // The sprite is lifted by the height, its shadow stays on the ground.
        EXPECT_NEAR(sprite[0].y, 1000.0f - item->position.y - offset[1] * apple.spriteScale, 1.0f);
        // On the ground the shadow is as wide as the sprite; 400 up it is half as wide.
        EXPECT_FLOAT_EQ(shadow[1].x - shadow[0].x, high ? width * 0.5f : width);
        for (const auto& v : sprite) {
            // White leaves the picture's own colours as they are; only the fourth mask value
            // varies, carrying the item's glow.
            EXPECT_EQ((std::array{v.r, v.g, v.b, v.a}), (std::array{1.0f, 1.0f, 1.0f, 1.0f}));
            EXPECT_EQ((std::array{v.m0, v.m1, v.m2, v.m3}), (std::array{1.0f, 1.0f, 1.0f, item->mask[3]}));
        }
        for (const auto& v : shadow) {
            EXPECT_EQ((std::array{v.r, v.g, v.b, v.a}), (std::array{0.0f, 0.0f, 0.0f, 0.4f}));
            EXPECT_EQ((std::array{v.m0, v.m1, v.m2, v.m3}), (std::array{0.0f, 0.0f, 0.1f, 1.0f}));
        }
        // The first three texture coordinates are the first corner's u, v and slice, so the
        // picture the item holds is the one drawn.
        EXPECT_EQ((std::array{sprite[0].u, sprite[0].v, sprite[0].slice}),
                  (std::array{item->texCoords[0], item->texCoords[1], item->texCoords[2]}));
        // The second pass again expects one sprite and one shadow, so this pass's item must be
        // gone by then.
        end();
    }
}

TEST_F(ItemTest, AnItemOfNoKnownKindLivesWithoutPushingOrBeingPushed)
{
    begin();
    viewPoint = Vector3{1000, 0, 1000};
    Item::Item* known = makeItem(ItemId::Apple, {1000, 0, 1000});
    // As an id beyond the table leaves it: no row, no box.
    Item::Item* unknown = makeItem(ItemId::Apple, {1004, 0, 1000});
    ASSERT_TRUE(known && unknown);
    // Taken away by hand, because the factory makes no item for an id outside the table.
    unknown->row = nullptr;
    unknown->box = HitBox{};
    ASSERT_TRUE(steps(5));
    EXPECT_EQ(countOf(ObjectCategory::Items), 2u);
    EXPECT_EQ(known->position.x, 1000.0f) << "nothing pushes the known one";
    EXPECT_EQ(unknown->position.x, 1004.0f);
    // Coming to rest does not depend on the row.
    EXPECT_TRUE(unknown->atRest);
    EXPECT_EQ(quads(DrawLayerId::Objects).size(), 1u) << "only the known one is drawn";
}

}  // namespace
