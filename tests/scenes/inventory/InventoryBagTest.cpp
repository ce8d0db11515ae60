// The bag page, driven by keys on the shared game: the moves between the
// hand and the cells (take, put, fill, swap, one at a time, use, throw out,
// discard) with counts above the limits the shipped item table sets, and
// the cursor's rules.
#include "characters/MyCharacter.h"
#include "host/input/KeyCode.h"
#include "items/Item.h"
#include "scenes/inventory/Inventory.h"
#include "support/InventoryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inventory_test;
namespace key = host::key;
// Each table case opens the bag page with given stacks and a cursor place, plays a timed list of
// key presses and compares the state afterwards. The first table follows stacks between cells,
// hand and world, the second follows the cursor alone. Further tests look at what a throw asks for
// and what it leaves in the item pool, and at closing and reopening the screen. Slots are numbered
// row times ten plus column, so cursor {0, 1} stands on slot 10.
constexpr ItemId kApple = ItemId::Apple;  // stacks of 99
constexpr ItemId kStone = ItemId::Stone;  // stacks of 999

class InventoryBagTest : public InventoryFixture {};

// The page's keys act from its eleventh update on.
TEST_F(InventoryBagTest, MovesBetweenTheHandAndTheCells)
{
    // The cursor is column, then row. The number of steps is given apart from the presses because
    // a case may have to run past its last key: the Z at update 10 is followed to update 12 to
    // show that it has no late effect.
    struct Case {
        const char* what;
        std::vector<Entry> bag;
        std::array<uint32_t, 2> cursor;
        std::vector<Press> presses;
        uint32_t steps;
        std::vector<Entry> after;
        Entry held;
        std::vector<Thrown> thrown = {};
    };
    const Entry none{0, ItemId::None, 0};
    // Takes slot 10 at update 11, moves to slot 11 and presses Z there at 13, so the cases sharing
    // it differ only in what the two slots hold.
    const std::vector<Press> takeRightPut = {{key::Z, 11, 11}, {key::Right, 12, 12}, {key::Z, 13, 13}};
    // Apples stop at 99, so 30 put on 90 leave 21 in the hand, and 150 put on 50 place 49 and keep
    // 101. A cell already at or above the limit has no room and swaps instead. For the held Shift,
    // update 11 is step 1, so step 24 is update 34, followed by 45 and 56: four apples taken, six
    // left. Slot 9 is the discard cell; the 5 stones moved there are gone once the apples arrive.
    const Case cases[] = {
        {"Z on 30 apples with an empty hand takes them all", {{10, kApple, 30}}, {0, 1}, {{key::Z, 11, 11}}, 11, {},
         {0, kApple, 30}},
        {"Z before the eleventh update does nothing", {{10, kApple, 30}}, {0, 1}, {{key::Z, 10, 10}}, 12,
         {{10, kApple, 30}}, none},
        {"Z on an empty cell puts them down", {{10, kApple, 30}}, {0, 1}, takeRightPut, 13, {{11, kApple, 30}}, none},
        {"Z on a stack 9 short of its limit fills it, 21 stay in the hand", {{10, kApple, 30}, {11, kApple, 90}},
         {0, 1}, takeRightPut, 13, {{11, kApple, 99}}, {0, kApple, 21}},
        {"Z on stones swaps them with the apples", {{10, kApple, 30}, {11, kStone, 5}}, {0, 1}, takeRightPut, 13,
         {{11, kApple, 30}}, {0, kStone, 5}},
        {"Z on a full stack of the same kind swaps", {{10, kApple, 30}, {11, kApple, 99}}, {0, 1}, takeRightPut, 13,
         {{11, kApple, 30}}, {0, kApple, 99}},
        {"Shift takes one on the press", {{10, kApple, 10}}, {0, 1}, {{key::LeftShift, 11, 11}}, 11,
         {{10, kApple, 9}}, {0, kApple, 1}},
        {"Shift held 23 steps more takes nothing more", {{10, kApple, 10}}, {0, 1}, {{key::LeftShift, 11, 33}}, 33,
         {{10, kApple, 9}}, {0, kApple, 1}},
        {"Shift held then takes one at the 24th step and every 11th after", {{10, kApple, 10}}, {0, 1},
         {{key::LeftShift, 11, 56}}, 56, {{10, kApple, 6}}, {0, kApple, 4}},
        {"Shift held over an empty cell puts down exactly one", {{10, kApple, 30}}, {0, 1},
         {{key::Z, 11, 11}, {key::Right, 12, 12}, {key::LeftShift, 13, 90}}, 90, {{11, kApple, 1}},
         {0, kApple, 29}},
        {"Shift on a single stone with apples in the hand swaps", {{10, kApple, 30}, {11, kStone, 1}}, {0, 1},
         {{key::Z, 11, 11}, {key::Right, 12, 12}, {key::LeftShift, 13, 13}}, 13, {{11, kApple, 30}},
         {0, kStone, 1}},
        {"Shift on two stones with apples in the hand does nothing", {{10, kApple, 30}, {11, kStone, 2}}, {0, 1},
         {{key::Z, 11, 11}, {key::Right, 12, 12}, {key::LeftShift, 13, 13}}, 13, {{11, kStone, 2}},
         {0, kApple, 30}},
        {"C uses one apple from the hand", {{10, kApple, 30}}, {0, 1}, {{key::Z, 11, 11}, {key::C, 12, 12}}, 12, {},
         {0, kApple, 29}},
        {"X with a held stack throws one item object of that count", {{10, kApple, 30}}, {0, 1},
         {{key::Z, 11, 11}, {key::X, 12, 12}}, 12, {}, none, {{kApple, 30}}},
        {"X with an empty hand moves the stack to the discard cell, replacing it",
         {{10, kStone, 5}, {11, kApple, 30}}, {0, 1}, {{key::X, 11, 11}, {key::Right, 12, 12}, {key::X, 13, 13}},
         13, {{9, kApple, 30}}, none},
        {"X on an empty cell with an empty hand does nothing", {{11, kApple, 30}}, {0, 1}, {{key::X, 11, 11}}, 11,
         {{11, kApple, 30}}, none},
        {"150 apples put on 50 fill them to 99 and keep 101 in the hand", {{10, kApple, 150}, {11, kApple, 50}},
         {0, 1}, takeRightPut, 13, {{11, kApple, 99}}, {0, kApple, 101}},
        {"50 apples put on 150 swap, as onto any full stack", {{10, kApple, 150}, {11, kApple, 50}}, {1, 1},
         {{key::Z, 11, 11}, {key::Left, 12, 12}, {key::Z, 13, 13}}, 13, {{10, kApple, 50}}, {0, kApple, 150}},
        {"Shift on 150 apples takes one", {{10, kApple, 150}}, {0, 1}, {{key::LeftShift, 11, 11}}, 11,
         {{10, kApple, 149}}, {0, kApple, 1}},
        {"the quick slots take part", {{50, kApple, 3}}, {0, 5}, {{key::Z, 11, 11}, {key::Up, 12, 12}, {key::Z, 13, 13}},
         13, {{40, kApple, 3}}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens a new screen for each case, which restarts the update count that the presses refer
        // to.
        open(c.bag, c.cursor);
        press(c.presses);
        step(c.steps);
        EXPECT_EQ(bagNow(), c.after);
        EXPECT_EQ(heldNow(), c.held);
        // Compared in cases that expect no throw as well, so a stack that leaves the hand by
        // mistake shows up here.
        EXPECT_EQ(thrown(), c.thrown);
    }
}

TEST_F(InventoryBagTest, AThrowFliesFromThePlayerInItsFacingDirection)
{
    open({{10, kApple, 12}});
    press({{key::Z, 11, 11}, {key::X, 12, 12}});
    const MyCharacter* player = world().getPlayer();
    // The player is read through this pointer for the expected values below, so a null has to end
    // the test here.
    ASSERT_NE(player, nullptr);
    step(12);
    // Must stop the test on failure, because the first order is indexed next.
    ASSERT_EQ(orders().size(), 1u);
    const Item::Order& o = orders()[0];
    EXPECT_EQ(o.speed, 8.0f);
    EXPECT_EQ(o.pitch, -45.0f);
    // Each facing step is worth 45, so a facing of 2 gives a yaw of 90.
    EXPECT_EQ(o.yaw, 45.0f * static_cast<float>(player->facing));
    // Exact equality holds only while the order takes over the player's position unchanged,
    // without an offset towards the facing direction.
    EXPECT_EQ(o.position.x, player->position.x);
    EXPECT_EQ(o.position.y, player->position.y);
    EXPECT_EQ(o.position.z, player->position.z);
    // The order records just what was asked for; the pool shows that an object came of it.
    EXPECT_EQ(world().getPool(ObjectCategory::Items)->getActiveCount(), 1u) << "the item object is there";
}

TEST_F(InventoryBagTest, AThrowIntoAFullItemPoolTakesTheOldestItemsPlace)
{
    TaskList* pool = world().getPool(ObjectCategory::Items);
    const Vector3 far{100.0f, 0.0f, 100.0f};
    // Creates as many items as the pool has places, so it is full whatever it held before.
    for (uint32_t i = 0; i < pool->getCount(); ++i) {
        Item::create(kStone, far, 0.0f, 1, 0.0f, 0.0f);
    }
    // The test depends on this: with a place free, the throw would succeed without replacing
    // anything.
    ASSERT_EQ(pool->getActiveCount(), pool->getCount());
    open({{10, kApple, 30}});
    press({{key::Z, 11, 11}, {key::X, 12, 12}});
    step(12);
    EXPECT_EQ(heldNow(), (Entry{0, ItemId::None, 0}));
    // An unchanged count means that one item left for the one that came in.
    EXPECT_EQ(pool->getActiveCount(), pool->getCount());
    // The last entry of the pool is the latest one added. The cast gives null if that is not an
    // item, hence the check before its fields are read.
    const auto* newest = dynamic_cast<const Item::Item*>(pool->getLast());
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->id, kApple);
    EXPECT_EQ(newest->count, 30u);
}

TEST_F(InventoryBagTest, CursorRules)
{
    // The stored pair is the place handed to the screen on opening, and cursor is where it must
    // stand after twelve updates.
    struct Case {
        const char* what;
        std::array<uint32_t, 2> stored;
        std::vector<Press> presses;
        std::array<uint32_t, 2> cursor;
    };
    // Row 0 has a cell at column 9 but none at column 3, so Up from (3, 1) stays and a stored (3,
    // 0) opens at (3, 1). A stored (12, 9) is limited in each direction by itself, giving column 9
    // and row 5.
    const Case cases[] = {
        {"(9, 1) up reaches the discard cell", {9, 1}, {{key::Up, 11, 11}}, {9, 0}},
        {"(3, 1) up stays", {3, 1}, {{key::Up, 11, 11}}, {3, 1}},
        {"left on the discard cell stays", {9, 0}, {{key::Left, 11, 11}}, {9, 0}},
        {"right on the discard cell stays", {9, 0}, {{key::Right, 11, 11}}, {9, 0}},
        {"down from the discard cell", {9, 0}, {{key::Down, 11, 11}}, {9, 1}},
        {"down stops at the quick slots", {2, 5}, {{key::Down, 11, 11}}, {2, 5}},
        {"left stops at column 0", {0, 3}, {{key::Left, 11, 11}}, {0, 3}},
        {"right stops at column 9", {9, 3}, {{key::Right, 11, 11}}, {9, 3}},
        {"no key acts in the first ten steps", {0, 1}, {{key::Right, 10, 10}}, {0, 1}},
        {"the eleventh step moves", {0, 1}, {{key::Right, 11, 11}}, {1, 1}},
        {"a stored place without a cell opens one row down", {3, 0}, {}, {3, 1}},
        {"a stored place past the grid is kept inside it", {12, 9}, {}, {9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({}, c.stored);
        press(c.presses);
        // One update more than the latest press needs, so a move that came a step late, or twice,
        // would be seen.
        step(12);
        const Inventory& page = manager().bagPage();
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the array type and braces.
        EXPECT_EQ((std::array<uint32_t, 2>{page.cursorColumn(), page.cursorRow()}), c.cursor);
    }
}

TEST_F(InventoryBagTest, TheCursorSurvivesClosingAndReopening)
{
    open({});
    // From the default place (0, 1), two Rights and one Down lead to (2, 2). The Rights leave
    // update 12 free so that the second counts as a new press.
    press({{key::Right, 11, 11}, {key::Right, 13, 13}, {key::Down, 15, 15}, {key::Escape, 17, 17}});
    step(17);
    EXPECT_FALSE(stage().open);
    // The whole list is compared, so the three cursor moves must have been silent.
    EXPECT_EQ(shared().harness.sounds(), (std::vector<SoundEffectId>{SoundEffectId::Cancel00}));
    // With the manager gone, the place can only come from the world, where the next opening finds
    // it.
    stage().manager.reset();
    EXPECT_EQ(world().inventoryCursor, (std::array<uint32_t, 2>{2, 2}));

    InventoryManager& again = open({}, world().inventoryCursor);
    EXPECT_EQ(again.bagPage().cursorColumn(), 2u);
    EXPECT_EQ(again.bagPage().cursorRow(), 2u);
}

TEST_F(InventoryBagTest, EachCloseKeyCloses)
{
    for (uint8_t k : {key::Escape, key::LeftControl, key::Space}) {
        // Cast because a uint8_t would be printed as a character instead of a number.
        SCOPED_TRACE(static_cast<int>(k));
        open({});
        press({{k, 11, 11}});
        // Stops just before the press, so the check that the screen is still open ties the closing
        // to the key and not to time passing.
        step(10);
        EXPECT_TRUE(stage().open);
        step(1);
        EXPECT_FALSE(stage().open);
    }
}

} // namespace
