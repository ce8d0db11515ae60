// The crafting page, driven by keys on the shared game: the seven recipes,
// what a missing ingredient or a full hand stops, holding the craft key,
// a hand of something else thrown out first, the recipe chosen in the same
// step, and the scrolling list.
#include "host/input/KeyCode.h"
#include "scenes/inventory/CraftingInventory.h"
#include "support/InventoryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inventory_test;
namespace key = host::key;
using enum ItemId;

// Tests here open the screen on a prepared bag, schedule key presses by update number, step the
// game and compare what is left in the bag, the hand and the list of thrown stacks. Updates count
// from the opening, so a schedule stays valid however long the shared game has run. The class
// turns a recipe's row into such a schedule and finds the update at which a schedule ends. The two
// tests after the table read the page itself for its selection, scroll position and ingredient
// cells.
class CraftingInventoryTest : public InventoryFixture {
protected:
    // S at update 11 opens the crafting page, whose keys act from update
    // 21; each Down is tapped every other update from there, then Z.
    static std::vector<Press> choose(uint32_t row, uint32_t zFirst = 0, uint32_t zLast = 0)
    {
        std::vector<Press> presses = {{key::S, 11, 11}};
        uint32_t at = 21;
        // The taps are two updates apart so that the key is up in between; on neighbouring updates
        // they would merge into one held key and no longer select one row each.
        for (uint32_t i = 0; i < row; ++i, at += 2) {
            presses.push_back({key::Down, at, at});
        }
        // A zFirst of 0 means a single tap right after the Downs: choose(6) taps Down at 21, 23
        // and so on up to 31, and Z at 33. An explicit range is used as given, as in choose(0, 21,
        // 200), so with a row above 0 the caller must start it after the last Down.
        if (zFirst == 0) {
            zFirst = zLast = at;
        }
        presses.push_back({key::Z, zFirst, zLast});
        return presses;
    }
    static uint32_t end(const std::vector<Press>& presses)
    {
        // Takes the highest last update over the whole list, since a long hold may end after
        // presses listed later. An empty list gives 0, which would step nothing.
        uint32_t last = 0;
        for (const Press& p : presses) {
            last = std::max(last, p.last);
        }
        return last;
    }
};

TEST_F(CraftingInventoryTest, RecipesAndWhatStopsThem)
{
    // An Entry is slot, item and count; the hand is written as slot 0. Cases that leave out thrown
    // expect that nothing was thrown.
    struct Case {
        const char* what;
        std::vector<Entry> bag;
        std::vector<Press> presses;
        std::vector<Entry> after;
        Entry held;
        std::vector<Thrown> thrown = {};
    };
    const Entry none{0, None, 0};
    // The 7 Stone show that an unrelated stack is left alone. With 3 and 2 Diamond, the four
    // needed come as 3 from slot 10 and 1 from slot 30, leaving 1. From 998 CopperIngot in the
    // hand one craft reaches 999 and the hold stops with 2 Coal left. Cases that need a filled
    // hand take slot 10 with Z at 11, which moves S to 12 and the page's first acting update to
    // 22. In the Down and Z case the single Coal suits either ore, so IronIngot proves that the
    // selection moves before the craft.
    const Case cases[] = {
        {"CopperIngot", {{10, Coal, 1}, {11, CopperOre, 1}, {12, Stone, 7}}, choose(0), {{12, Stone, 7}},
         {0, CopperIngot, 1}},
        {"IronIngot", {{10, Coal, 1}, {11, IronOre, 1}, {12, Stone, 7}}, choose(1), {{12, Stone, 7}},
         {0, IronIngot, 1}},
        {"GoldIngot", {{10, Coal, 1}, {11, GoldOre, 1}, {12, Stone, 7}}, choose(2), {{12, Stone, 7}},
         {0, GoldIngot, 1}},
        {"CopperBlock", {{10, CopperIngot, 4}, {12, Stone, 7}}, choose(3), {{12, Stone, 7}}, {0, CopperBlock, 1}},
        {"IronBlock", {{10, IronIngot, 4}, {12, Stone, 7}}, choose(4), {{12, Stone, 7}}, {0, IronBlock, 1}},
        {"GoldBlock", {{10, GoldIngot, 4}, {12, Stone, 7}}, choose(5), {{12, Stone, 7}}, {0, GoldBlock, 1}},
        {"DiamondBlock", {{10, Diamond, 4}, {12, Stone, 7}}, choose(6), {{12, Stone, 7}}, {0, DiamondBlock, 1}},
        {"an ingredient spread over two entries", {{10, Diamond, 3}, {30, Diamond, 2}}, choose(6),
         {{30, Diamond, 1}}, {0, DiamondBlock, 1}},
        {"2 Coal and 1 CopperOre leave 1 Coal", {{10, Coal, 2}, {11, CopperOre, 1}}, choose(0), {{10, Coal, 1}},
         {0, CopperIngot, 1}},
        {"3 IronIngot make nothing", {{10, IronIngot, 3}}, choose(4), {{10, IronIngot, 3}}, none},
        {"Coal without ore makes nothing", {{10, Coal, 5}}, choose(0), {{10, Coal, 5}}, none},
        {"Z in the page's first ten steps does nothing", {{10, Coal, 1}, {11, CopperOre, 1}},
         {{key::S, 11, 11}, {key::Z, 20, 20}}, {{10, Coal, 1}, {11, CopperOre, 1}}, none},
        {"Z held crafts until an ingredient runs out", {{10, Coal, 5}, {11, CopperOre, 3}}, choose(0, 21, 200),
         {{10, Coal, 2}}, {0, CopperIngot, 3}},
        {"Z held crafts until the hand is full",
         {{10, CopperIngot, 998}, {11, Coal, 3}, {12, CopperOre, 3}},
         {{key::Z, 11, 11}, {key::S, 12, 12}, {key::Z, 22, 200}}, {{11, Coal, 2}, {12, CopperOre, 2}},
         {0, CopperIngot, 999}},
        {"a full hand of the result stops the craft before anything is taken",
         {{10, CopperIngot, 999}, {11, Coal, 3}, {12, CopperOre, 3}},
         {{key::Z, 11, 11}, {key::S, 12, 12}, {key::Z, 22, 22}}, {{11, Coal, 3}, {12, CopperOre, 3}},
         {0, CopperIngot, 999}},
        {"stones in the hand are thrown out first", {{10, Stone, 5}, {11, Coal, 1}, {12, CopperOre, 1}},
         {{key::Z, 11, 11}, {key::S, 12, 12}, {key::Z, 22, 22}}, {}, {0, CopperIngot, 1}, {{Stone, 5}}},
        {"nothing is thrown when the craft cannot be made", {{10, Stone, 5}, {11, Coal, 1}},
         {{key::Z, 11, 11}, {key::S, 12, 12}, {key::Z, 22, 22}}, {{11, Coal, 1}}, {0, Stone, 5}},
        {"Down and Z in one step craft the new row's recipe",
         {{10, Coal, 1}, {11, CopperOre, 1}, {12, IronOre, 1}}, {{key::S, 11, 11}, {key::Down, 21, 21}, {key::Z, 21, 21}},
         {{11, CopperOre, 1}}, {0, IronIngot, 1}},
        {"X throws the hand out", {{10, Stone, 5}}, {{key::Z, 11, 11}, {key::S, 12, 12}, {key::X, 22, 22}}, {}, none,
         {{Stone, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.bag);
        press(c.presses);
        // Stops on the very update of the last press, so a craft or throw must be complete within
        // the step that sees its key.
        step(end(c.presses));
        EXPECT_EQ(bagNow(), c.after);
        EXPECT_EQ(heldNow(), c.held);
        EXPECT_EQ(thrown(), c.thrown);
    }
}

TEST_F(CraftingInventoryTest, TheListScrollsPastItsSixthRow)
{
    open({});
    std::vector<Press> presses = {{key::S, 11, 11}};
    // Eight taps, at 21 to 35, are two more than the six that reach the last of the seven rows, so
    // the end of the list is tested too.
    for (uint32_t at = 21; at <= 35; at += 2) {
        presses.push_back({key::Down, at, at});
    }
    press(presses);
    // Stops one update short of the first Down; each step(2) below then covers one tap and the
    // update after it.
    step(20);
    CraftingInventory& page = manager().craftingPage();
    // Pairs of selection and first visible row. Six rows fit, so the sixth Down selects row 6 and
    // scrolls by one; the last two change nothing.
    const uint32_t expected[][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {6, 1}, {6, 1}};
    for (uint32_t i = 0; i < std::size(expected); ++i) {
        step(2);
        EXPECT_EQ(page.selection(), expected[i][0]) << "after Down " << i + 1;
        EXPECT_EQ(page.firstVisible(), expected[i][1]) << "after Down " << i + 1;
    }
    // The seventh result in the sixth row: DiamondBlock's picture at its cell.
    EXPECT_EQ(page.result(6).getStack()->id, DiamondBlock);
    // Up to the first row brings the list back.
    shared().harness.script.holdKey(key::Up, shared().harness.updates() + 1, shared().harness.updates() + 200);
    // One held Up has to repeat at least six times within these steps to get from row 6 to row 0.
    step(200);
    EXPECT_EQ(page.selection(), 0u);
    EXPECT_EQ(page.firstVisible(), 0u);
}

TEST_F(CraftingInventoryTest, TheIngredientCellsShowTheSelectedRecipe)
{
    open({});
    press({{key::S, 11, 11}, {key::Down, 21, 21}, {key::Down, 23, 23}, {key::Down, 25, 25}});
    // Update 21 has handled only the first Down, so row 1 is selected: IronIngot, from one Coal
    // and one IronOre. The two cells the recipe leaves over must count 0.
    step(21);
    CraftingInventory& page = manager().craftingPage();
    EXPECT_EQ(page.ingredient(0).getStack()->id, Coal);
    EXPECT_EQ(page.ingredient(1).getStack()->id, IronOre);
    EXPECT_EQ(page.ingredient(2).getStack()->count, 0u);
    EXPECT_EQ(page.ingredient(3).getStack()->count, 0u);
    // Update 25 handles the third Down and selects CopperBlock. Its four ingots are shown as one
    // in each cell, not as a single stack of 4.
    step(4);
    for (uint32_t j = 0; j < CraftingInventory::kIngredientCount; ++j) {
        EXPECT_EQ(page.ingredient(j).getStack()->id, CopperIngot);
        EXPECT_EQ(page.ingredient(j).getStack()->count, 1u);
    }
}

} // namespace
