// The player's item step: resting items near the player drawn in, touching
// ones taken into the bag or used on the spot, and what a full bag or a
// flying item changes.
#include "items/PickUp.h"

#include "characters/numbers/RecoveryNumbers.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Lets a player and items meet in a stepped world and checks who ends up with the item. SetUp
// starts the world with use on pick-up off and puts the player at a fixed spot; tests then lay
// items to the east, so the pull toward the player shows as negative x velocity. After a step the
// outcome is read from the item's handle or count, the bag, the sounds and the player's hp. The
// tests read entry 10 as the first place an item goes to in an empty bag.
class PickUpTest : public ItemWorld {
protected:
    static constexpr Vector3 kPlayerAt{1000, 0, 1000};

    void SetUp() override
    {
        // The base must be set up first; the setting, the world and the player below build on it.
        ItemWorld::SetUp();
        // On by default; each case says what it needs.
        setUseOnPickUp(false);
        begin();
        // Added after begin, since the player needs a running world. The pointer is renewed for
        // each test.
        player_ = &addPickingPlayer(kPlayerAt);
    }

    PickingPlayer& player() const { return *player_; }
    // An item `distance` units east of the player.
    Item::Item* itemEast(float distance, ItemId id = ItemId::Apple, uint32_t count = 1)
    {
        return makeItem(id, {kPlayerAt.x + distance, 0, kPlayerAt.z}, count);
    }
    void fillBagWithStones()
    {
        // Starts at kFirstEntry and leaves the entries before it alone. With stones in each of the
        // others, an apple finds neither an empty entry nor a stack of its kind.
        for (uint32_t i = CharacterBag::kFirstEntry; i < CharacterBag::kEntryCount; ++i) {
            bag().entries[i] = stack(ItemId::Stone, 999);
        }
    }
    // Counts within the last step only, so a test over several steps has to add the results up.
    uint32_t gets() const { return static_cast<uint32_t>(std::count(stepSounds().begin(), stepSounds().end(), SoundEffectId::Get00)); }

private:
    PickingPlayer* player_ = nullptr;
};

TEST_F(PickUpTest, ARestingItemNearThePlayerIsDrawnInAndPutInTheBag)
{
    Item::Item* apple = itemEast(50);
    // The item is deleted when taken, so the handle must be asked before the pointer is used
    // again.
    CObject handle;
    handle.set(apple);
    uint32_t got = 0;
    float last = 50;
    int s = 0;
    for (; s < 30 && handle.isValid(); ++s) {
        ASSERT_TRUE(step());
        // Added before the checks, so a sound in a step that leaves the item lying is caught by
        // the zero check below.
        got += gets();
        // Drawn in by the step's contact pass, it moves from the next on.
        if (handle.isValid() && s > 0) {
            EXPECT_LT(apple->position.x - kPlayerAt.x, last) << "closer every step";
            last = apple->position.x - kPlayerAt.x;
            EXPECT_EQ(got, 0u);
        }
    }
    EXPECT_FALSE(handle.isValid()) << "taken";
    EXPECT_LT(s, 30);
    EXPECT_EQ(got, 1u) << "get00";
    // One apple in an otherwise empty bag lands in entry 10.
    EXPECT_EQ(bag().entries[10].id, ItemId::Apple);
    EXPECT_EQ(bag().entries[10].count, 1u);
    EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
}

TEST_F(PickUpTest, OnlyRestingItemsWithinSixtyTwoUnitsAreDrawnIn)
{
    const struct {
        const char* name;
        float distance;
        float speed;  // thrown away from the player, still moving when met
        bool drawn;
    } cases[] = {
        {"at rest, 61 units away", 61, 0, true},
        {"at rest, 30 units away", 30, 0, true},
        {"at rest, 63 units away", 63, 0, false},
        {"still sliding, 40 units away", 40, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item::Item* item = makeItem(ItemId::Apple, {kPlayerAt.x + c.distance, 0, kPlayerAt.z}, 1, c.speed, 90.0f, 0.0f);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(step());
        if (c.drawn) {
            // The pull has a fixed speed of 4 and does not depend on the distance: 61 and 30 units
            // give the same value.
            EXPECT_FLOAT_EQ(item->velocity.x, -4.0f);
            EXPECT_NEAR(item->velocity.z, 0.0f, 1e-6f);
        } else {
            // An item at rest stays at 0, while the sliding one still has about 2.8 of its 3 away
            // from the player.
            EXPECT_GE(item->velocity.x, 0.0f) << "not turned toward the player";
        }
        // Removed so that the next case has a single item near the player.
        delete item;
    }
}

TEST_F(PickUpTest, AFullBagLeavesItemsLyingAndDoesNotDrawThemIn)
{
    fillBagWithStones();
    // One item within touch and one only within drawing range, since the full bag must stop both
    // the taking and the pull.
    Item::Item* touching = itemEast(5);
    Item::Item* near = itemEast(40);
    ASSERT_TRUE(steps(10));
    EXPECT_EQ(countOf(ObjectCategory::Items), 2u);
    EXPECT_EQ(touching->count, 1u);
    EXPECT_EQ(near->position.x, kPlayerAt.x + 40) << "not drawn in";
    EXPECT_EQ(bag().entries[10].id, ItemId::Stone);

    // Room in a stack of its kind is enough.
    bag().entries[30] = stack(ItemId::Apple, 97);
    // The stack grows from 97 to 99 with both apples. At about 4 units a step the one 40 away
    // needs some ten steps, so 15 are enough.
    ASSERT_TRUE(steps(15));
    EXPECT_EQ(bag().entries[30].count, 99u);
    EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
}

TEST_F(PickUpTest, AStackTheBagCanOnlyPartlyHoldLeavesTheRestLying)
{
    fillBagWithStones();
    bag().entries[30] = stack(ItemId::Apple, 97);
    Item::Item* five = itemEast(5, ItemId::Apple, 5);
    ASSERT_TRUE(step());
    // Two of the five fit, as a stack of apples ends at 99; the other three stay on the item.
    EXPECT_EQ(bag().entries[30].count, 99u);
    ASSERT_EQ(countOf(ObjectCategory::Items), 1u);
    EXPECT_EQ(five->count, 3u);
    // The sound is for an item taken whole, so a partial take is silent.
    EXPECT_EQ(gets(), 0u);
}

TEST_F(PickUpTest, AFlyingItemIsNotTakenUntilItRests)
{
    // Straight up from the player's feet at 5.9: y after n steps is
    // 5.9 n - 0.2 n (n - 1), below the ground first in the 31st step.
    Item::Item* apple = makeItem(ItemId::Apple, kPlayerAt, 1, 5.9f, 0.0f, -90.0f);
    ASSERT_NE(apple, nullptr);
    CObject handle;
    handle.set(apple);
    int takenAt = -1;
    for (int s = 1; s <= 40 && takenAt < 0; ++s) {
        ASSERT_TRUE(step());
        if (handle.isValid()) {
            // As long as the item exists, nothing of it may be in the bag, even though it starts
            // right at the player.
            EXPECT_TRUE(bag().entries[10].isEmpty()) << "step " << s;
        } else {
            takenAt = s;
        }
    }
    // y is 3 after 30 steps and would be -3.1 after 31. Landing, resting and being taken fall into
    // one step, so the item has moved before the player's contact with it is handled.
    EXPECT_EQ(takenAt, 31) << "taken in the step it lands and rests";
    EXPECT_EQ(bag().entries[10].count, 1u);
}

TEST_F(PickUpTest, WithUseOnPickUpAnUsableItemIsUsedEvenAtFullHp)
{
    setUseOnPickUp(true);
    // Full hp, to show that a use is not held back when there is nothing to heal.
    player().status.hp = 100;
    player().status.hpMax = 100;
    const int32_t recovery = row(ItemId::Apple).hpRecovery;
    // The test rests on the table marking apples as used on pick-up; without that the apple would
    // go into the bag.
    ASSERT_TRUE(row(ItemId::Apple).useOnPickUp);
    itemEast(5);
    ASSERT_TRUE(step());
    EXPECT_EQ(gets(), 1u);
    EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
    EXPECT_TRUE(bag().entries[10].isEmpty()) << "used, not bagged";
    // The recovery is added in full, so right after this step hp stands above hpMax.
    EXPECT_EQ(player().status.hp, 100u + static_cast<uint32_t>(recovery));
    ASSERT_EQ(countOf<RecoveryNumbers>(ObjectCategory::Numbers), 1u);
}

TEST_F(PickUpTest, AThrownStackUsedOnPickUpGivesOneAndLeavesTheRestLying)
{
    setUseOnPickUp(true);
    player().status.hp = 10;
    // Leaves plenty of room below the maximum, so the gain is exactly one recovery.
    player().status.hpMax = 500;
    const uint32_t recovery = static_cast<uint32_t>(row(ItemId::Apple).hpRecovery);
    Item::Item* twelve = itemEast(5, ItemId::Apple, 12);
    ASSERT_TRUE(step());
    ASSERT_EQ(countOf(ObjectCategory::Items), 1u);
    // One touch in one step uses a single apple of the twelve; the item stays with the rest.
    EXPECT_EQ(twelve->count, 11u);
    EXPECT_EQ(player().status.hp, 10 + recovery) << "one apple's worth";
    EXPECT_TRUE(bag().entries[10].isEmpty());
    EXPECT_EQ(gets(), 1u);
}

TEST_F(PickUpTest, WhatUseOnPickUpDoesNotCoverGoesIntoTheBag)
{
    const struct {
        const char* name;
        bool useOnPickUp;
        ItemId id;
        bool rowless;
    } cases[] = {
        {"an apple with the setting off", false, ItemId::Apple, false},
        {"stone, which is not used on pick-up", true, ItemId::Stone, false},
        {"an item of no known kind", true, ItemId::Apple, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUseOnPickUp(c.useOnPickUp);
        // Emptied for each case, so entry 10 is again the first free one.
        bag().entries = {};
        const uint32_t hp = player().status.hp;
        Item::Item* item = itemEast(5, c.id);
        if (c.rowless) {
            // Removing the row after creation is the way to get an item that the table does not
            // know.
            item->row = nullptr;
        }
        ASSERT_TRUE(step());
        EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
        EXPECT_EQ(gets(), 1u);
        // Unchanged hp shows that the item was stored and not used, whichever condition ruled the
        // use out.
        EXPECT_EQ(player().status.hp, hp);
        // A kind the table lacks is swallowed by the first empty entry.
        EXPECT_EQ(bag().entries[10].count, c.rowless ? 0u : 1u);
    }
}

TEST_F(PickUpTest, WithoutABagNothingIsTakenOrDrawnIn)
{
    // From here on the world has no bag, so the test looks only at the items.
    world().bag.reset();
    Item::Item* touching = itemEast(5);
    Item::Item* near = itemEast(40);
    ASSERT_TRUE(steps(3));
    EXPECT_EQ(countOf(ObjectCategory::Items), 2u);
    EXPECT_EQ(touching->count, 1u);
    EXPECT_EQ(near->position.x, kPlayerAt.x + 40);
}

}  // namespace
