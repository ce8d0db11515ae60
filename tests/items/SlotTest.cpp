// Item cells over the built item table: the moves between two cells as one
// table (plain, crafting and stackless cells), the counting steps, the
// copies and swaps with their icons, the icon look-up that never touches a
// stack, and the crafting cells' own stacks.
#include "engine/graphics/ImageListManager.h"
#include "items/IngredientSlot.h"
#include "items/ResultSlot.h"
#include "items/Slot.h"
#include "support/ItemWorld.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SlotTest : public ItemWorld {
protected:
    // NoStack is not a class of its own: make() builds an ordinary Slot over a null stack pointer
    // for it.
    enum class Kind { Plain, Result, Ingredient, NoStack };
    // The defaults let a case write {K::Plain} for an empty cell. For a Result cell the count is
    // ignored, because make() passes on the kind alone and the cell then holds one of it.
    struct Cell {
        Kind kind;
        ItemId id = ItemId::None;
        uint32_t count = 0;
    };
    // A snapshot by value of what a cell shows after a move. The row pointer is left out, so the
    // move table does not check it.
    struct Held {
        ItemId id;
        uint32_t count;
    };

    // A cell of the kind holding what the case says; a plain cell shows
    // `storage`.
    std::unique_ptr<Slot> make(const Cell& cell, ItemStack& storage)
    {
        // A plain cell works on the caller's storage, so that storage has to outlive the returned
        // slot. The other kinds leave it untouched.
        std::unique_ptr<Slot> slot;
        switch (cell.kind) {
        case Kind::Plain:
            // Either a count or a kind is enough to go through stack(); only a case with neither
            // gets a default ItemStack.
            storage = cell.count > 0 || cell.id != ItemId::None ? stack(cell.id, cell.count) : ItemStack{};
            slot = std::make_unique<Slot>(this, 10, &storage);
            break;
        case Kind::Result:
            slot = std::make_unique<ResultSlot>(this, 0, cell.id);
            break;
        case Kind::Ingredient:
            slot = std::make_unique<IngredientSlot>(this, 0);
            // The stack is filled through the pointer because an ingredient cell refuses moves
            // into it, so no move could set up the case.
            if (cell.count > 0) {
                *slot->getStack() = stack(cell.id, cell.count);
            }
            break;
        case Kind::NoStack:
            slot = std::make_unique<Slot>(this, 10, nullptr);
            break;
        }
        return slot;
    }

    static Held held(const Slot& slot)
    {
        const ItemStack* s = slot.getStack();
        // A count of 0 reads as None whatever kind is still stored, since taking the last item
        // with remove() leaves the kind in place. A cell without a stack reads the same as an
        // empty one, which lets the table write {none, 0} for both.
        return s ? Held{s->count > 0 ? s->id : ItemId::None, s->count} : Held{ItemId::None, 0};
    }
};

TEST_F(SlotTest, MovesBetweenTwoCells)
{
    using K = Kind;
    // The two operations run in opposite directions: MoveOneFrom pulls a single item from `there`
    // into `here`, while PutInto offers the whole of `here` to `there`.
    enum class Op { MoveOneFrom, PutInto };
    const ItemId apple = ItemId::Apple;  // 99 to a stack
    const ItemId stone = ItemId::Stone;  // 999 to a stack
    const ItemId none = ItemId::None;
    struct Case {
        const char* what;
        Op op;  // here.op(there)
        Cell here;
        Cell there;
        bool moved;
        Held hereAfter;
        Held thereAfter;
    };
    // A pull onto another kind becomes a swap only when the other cell holds exactly one item:
    // stone 7 and apple 1 change places, stone 7 and apple 2 stay. A put is all or nothing: 9 onto
    // 90 gives 99, but 10 onto 90 would be 100, over the apple limit of 99, so not even 9 of them
    // go across. A successful put leaves the source count as it was, so whoever calls it has to
    // empty the source.
    const Case cases[] = {
        {"one of five into an empty cell", Op::MoveOneFrom, {K::Plain}, {K::Plain, apple, 5}, true, {apple, 1}, {apple, 4}},
        {"one onto its kind", Op::MoveOneFrom, {K::Plain, apple, 3}, {K::Plain, apple, 2}, true, {apple, 4}, {apple, 1}},
        {"the last one empties the other cell", Op::MoveOneFrom, {K::Plain, apple, 3}, {K::Plain, apple, 1}, true,
         {apple, 4}, {none, 0}},
        {"onto a full stack", Op::MoveOneFrom, {K::Plain, apple, 99}, {K::Plain, apple, 3}, false, {apple, 99},
         {apple, 3}},
        {"onto a stack past its limit", Op::MoveOneFrom, {K::Plain, apple, 120}, {K::Plain, apple, 3}, false,
         {apple, 120}, {apple, 3}},
        {"a single item of another kind swaps", Op::MoveOneFrom, {K::Plain, stone, 7}, {K::Plain, apple, 1}, true,
         {apple, 1}, {stone, 7}},
        {"two of another kind stay", Op::MoveOneFrom, {K::Plain, stone, 7}, {K::Plain, apple, 2}, false, {stone, 7},
         {apple, 2}},
        {"out of nothing", Op::MoveOneFrom, {K::Plain, apple, 3}, {K::Plain}, false, {apple, 3}, {none, 0}},
        {"out of a result cell", Op::MoveOneFrom, {K::Plain}, {K::Result, apple}, false, {none, 0}, {apple, 1}},
        {"out of an ingredient cell", Op::MoveOneFrom, {K::Plain}, {K::Ingredient, apple, 3}, false, {none, 0},
         {apple, 3}},
        {"into a result cell", Op::MoveOneFrom, {K::Result, stone}, {K::Plain, apple, 1}, false, {stone, 1},
         {apple, 1}},
        {"into an ingredient cell", Op::MoveOneFrom, {K::Ingredient}, {K::Plain, apple, 4}, false, {none, 0},
         {apple, 4}},
        {"into a cell without a stack", Op::MoveOneFrom, {K::NoStack}, {K::Plain, apple, 1}, false, {none, 0},
         {apple, 1}},
        {"the whole stack into an empty cell", Op::PutInto, {K::Plain, apple, 5}, {K::Plain}, true, {apple, 5},
         {apple, 5}},
        {"onto its kind with room for all", Op::PutInto, {K::Plain, apple, 9}, {K::Plain, apple, 90}, true,
         {apple, 9}, {apple, 99}},
        {"onto its kind past the limit", Op::PutInto, {K::Plain, apple, 10}, {K::Plain, apple, 90}, false,
         {apple, 10}, {apple, 90}},
        {"a large stack onto a large one", Op::PutInto, {K::Plain, stone, 500}, {K::Plain, stone, 499}, true,
         {stone, 500}, {stone, 999}},
        {"onto another kind", Op::PutInto, {K::Plain, stone, 2}, {K::Plain, apple, 3}, false, {stone, 2},
         {apple, 3}},
        {"into a result cell", Op::PutInto, {K::Plain, apple, 2}, {K::Result, apple}, false, {apple, 2}, {apple, 1}},
        {"into an ingredient cell", Op::PutInto, {K::Plain, apple, 2}, {K::Ingredient}, false, {apple, 2},
         {none, 0}},
        {"into a cell without a stack", Op::PutInto, {K::Plain, apple, 2}, {K::NoStack}, false, {apple, 2},
         {none, 0}},
        {"from a cell without a stack", Op::PutInto, {K::NoStack}, {K::Plain}, false, {none, 0}, {none, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the cells that point to them, so they are destroyed after them, and
        // fresh for each case so that no count leaks into the next.
        ItemStack hereStack;
        ItemStack thereStack;
        std::unique_ptr<Slot> here = make(c.here, hereStack);
        std::unique_ptr<Slot> there = make(c.there, thereStack);
        const bool moved = c.op == Op::MoveOneFrom ? here->moveOneFrom(there.get()) : here->putInto(there.get());
        EXPECT_EQ(moved, c.moved);
        // Both ends are read after refused moves too, so a move that changes one side and then
        // gives up fails here.
        const Held h = held(*here);
        const Held t = held(*there);
        EXPECT_EQ(h.id, c.hereAfter.id);
        EXPECT_EQ(h.count, c.hereAfter.count);
        EXPECT_EQ(t.id, c.thereAfter.id);
        EXPECT_EQ(t.count, c.thereAfter.count);
    }
    // A null cell moves nothing either way.
    ItemStack apples = stack(ItemId::Apple, 3);
    Slot cell(this, 10, &apples);
    EXPECT_FALSE(cell.moveOneFrom(nullptr));
    EXPECT_FALSE(cell.putInto(nullptr));
    EXPECT_EQ(apples.count, 3u);
}

TEST_F(SlotTest, CountingStepsKeepTheKindAndTheLimit)
{
    // `add` chooses between add(n) and remove(n). Removing more than is there stops at 0 instead
    // of wrapping the unsigned count. Adding stops at the limit, 97 + 5 giving 99, and must not
    // rely on a plain 32-bit sum: 1 + 0xFFFFFFFF wraps to 0, yet 99 is expected. A count already
    // past the limit, such as 120, is not pulled down to it.
    const struct {
        const char* what;
        uint32_t count;
        bool add;
        uint32_t n;
        uint32_t after;
    } cases[] = {
        {"remove 3 of 2", 2, false, 3, 0},      {"remove 2 of 2", 2, false, 2, 0},
        {"remove 1 of 5", 5, false, 1, 4},      {"add up to the limit", 97, true, 5, 99},
        {"add 0xFFFFFFFF", 1, true, 0xFFFFFFFF, 99}, {"add onto a count past the limit", 120, true, 1, 120},
        {"add 1", 3, true, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemStack apples = stack(ItemId::Apple, c.count);
        Slot cell(this, 10, &apples);
        if (c.add) {
            cell.add(c.n);
        } else {
            cell.remove(c.n);
        }
        EXPECT_EQ(apples.count, c.after);
        EXPECT_EQ(apples.id, ItemId::Apple) << "the kind stays, even at 0";
        EXPECT_EQ(apples.row, &row(ItemId::Apple));
    }
    // Without a row nothing is added.
    ItemStack rowless{ItemId::Apple, nullptr, 3};
    Slot cell(this, 10, &rowless);
    cell.add(2);
    EXPECT_EQ(rowless.count, 3u);
    // Unlike remove() down to 0, clear() drops the kind as well, and it needs no row to do so.
    cell.clear();
    EXPECT_EQ(rowless.id, ItemId::None);
    EXPECT_EQ(rowless.count, 0u);
}

TEST_F(SlotTest, CopiesAndSwapsCarryTheIcon)
{
    ItemStack apples = stack(ItemId::Apple, 12);
    ItemStack stones = stack(ItemId::Stone, 600);
    ItemStack empty;
    Slot a(this, 10, &apples);
    Slot b(this, 11, &stones);
    Slot c(this, 12, &empty);
    // `const auto` makes copies, so these keep the icons from before the swap whatever happens to
    // the cells later.
    const auto appleIcon = a.getIcon();
    const auto stoneIcon = b.getIcon();
    // If both icons were equal, the icon checks after the swap would pass without proving
    // anything.
    ASSERT_NE(appleIcon, stoneIcon);
    EXPECT_EQ(c.getIcon(), (std::array<float, 12>{})) << "an empty cell has no icon";

    // The swap exchanges the contents of the two stacks, not the pointers to them, so from here on
    // the variable `apples` holds the stones and `stones` the apples.
    a.swap(b);
    EXPECT_EQ(apples.id, ItemId::Stone);
    EXPECT_EQ(apples.count, 600u);
    EXPECT_EQ(stones.id, ItemId::Apple);
    EXPECT_EQ(stones.count, 12u);
    EXPECT_EQ(a.getIcon(), stoneIcon);
    EXPECT_EQ(b.getIcon(), appleIcon);

    // After the swap b holds the 12 apples, so that is what c receives.
    c.copyFrom(b);
    EXPECT_EQ(empty.id, ItemId::Apple);
    EXPECT_EQ(empty.count, 12u);
    EXPECT_EQ(c.getIcon(), appleIcon);
    EXPECT_EQ(stones.count, 12u) << "the source is unchanged";

    // The kind and icon come from a, but the count comes from the argument and not from a's 600;
    // 1500 is cut to the stone limit of 999.
    c.assign(a, 1500);
    EXPECT_EQ(empty.id, ItemId::Stone);
    EXPECT_EQ(empty.count, 999u) << "at most the limit";
    EXPECT_EQ(c.getIcon(), stoneIcon);

    float copied[12] = {};
    Slot::copyIconQuad(copied, appleIcon.data());
    EXPECT_EQ(std::memcmp(copied, appleIcon.data(), sizeof(copied)), 0);
}

TEST_F(SlotTest, TheIconComesFromTheRowsFirstFrameAndNeverEmptiesAStack)
{
    float width = 0.0f;
    float height = 0.0f;
    // These calls return true for failure, so the false asserted here means width and height were
    // filled in. updateIcon() below follows the same convention.
    ASSERT_FALSE(getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr));
    const ItemRow& apple = row(ItemId::Apple);
    const float* rect = nullptr;
    float slice = -1.0f;
    ASSERT_FALSE(apple.getFrame(0, 0, &rect, nullptr, &slice));
    ItemStack apples = stack(ItemId::Apple, 4);
    Slot cell(this, 10, &apples);
    EXPECT_FALSE(cell.updateIcon());
    // Four corners of x, y and slice: left top, right top, left bottom, right bottom. A rect of
    // {32, 0, 64, 32} in a 256 by 256 image would give x from 0.125 to 0.25 and y from 0 to 0.125.
    // The comparison is exact, so the code under test has to arrive at the very same floats.
    const std::array<float, 12> expected = {rect[0] / width, rect[1] / height, slice, rect[2] / width,
                                            rect[1] / height, slice, rect[0] / width, rect[3] / height,
                                            slice, rect[2] / width, rect[3] / height, slice};
    EXPECT_EQ(cell.getIcon(), expected);

    // No row, no stack, no object list: no icon, and the stack as it was.
    ItemStack rowless{ItemId::Apple, nullptr, 3};
    Slot unknown(this, 10, &rowless);
    EXPECT_TRUE(unknown.updateIcon());
    EXPECT_EQ(unknown.getIcon(), (std::array<float, 12>{}));
    EXPECT_EQ(rowless.id, ItemId::Apple);
    EXPECT_EQ(rowless.count, 3u);
    Slot stackless(this, 10, nullptr);
    EXPECT_TRUE(stackless.updateIcon());
    ImageListManager* images = ImageListManager::installed();
    // The installed manager is shared by all tests, so it is put back right after the call. The
    // check in between is an EXPECT, which does not leave the test early and skip the restore.
    ImageListManager::install(nullptr);
    EXPECT_TRUE(cell.updateIcon());
    ImageListManager::install(images);
    // This cell had an icon from the successful update above; a failed update clears it instead of
    // leaving the old one showing.
    EXPECT_EQ(cell.getIcon(), (std::array<float, 12>{}));
    EXPECT_EQ(apples.count, 4u);
    EXPECT_EQ(apples.row, &apple);
}

TEST_F(SlotTest, CraftingCellsOwnTheirStacksUntilReleased)
{
    ResultSlot result(this, 3, ItemId::IronIngot);
    // An ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(result.getStack(), nullptr);
    EXPECT_EQ(result.getStack()->id, ItemId::IronIngot);
    EXPECT_EQ(result.getStack()->count, 1u);
    EXPECT_NE(result.getIcon(), (std::array<float, 12>{}));
    EXPECT_EQ(result.getOwner(), this);
    // A result cell refuses even the kind it shows; it is neither filled nor emptied by hand.
    EXPECT_FALSE(result.accepts(ItemId::IronIngot));
    EXPECT_FALSE(result.canTake());

    ResultSlot unknown(this, 4, ItemId::Unknown);
    ASSERT_NE(unknown.getStack(), nullptr);
    EXPECT_EQ(unknown.getStack()->id, ItemId::None) << "a kind without a row gives an empty stack";
    EXPECT_EQ(unknown.getStack()->count, 0u);

    IngredientSlot ingredient(this, 0);
    ASSERT_NE(ingredient.getStack(), nullptr);
    EXPECT_TRUE(ingredient.getStack()->isEmpty());
    EXPECT_FALSE(ingredient.accepts(ItemId::Coal));
    EXPECT_FALSE(ingredient.canTake());

    // After release() the objects still exist and can be called, but they behave like a cell
    // without a stack: both moves below are refused and the apple stays where it is.
    result.release();
    ingredient.release();
    // The casts give both elements the same type; a braced list of a ResultSlot* and an
    // IngredientSlot* would not deduce one.
    for (Slot* freed : {static_cast<Slot*>(&result), static_cast<Slot*>(&ingredient)}) {
        EXPECT_EQ(freed->getStack(), nullptr);
        EXPECT_EQ(freed->getOwner(), nullptr);
        EXPECT_EQ(freed->getIcon(), (std::array<float, 12>{}));
        ItemStack apples = stack(ItemId::Apple, 1);
        Slot cell(this, 10, &apples);
        EXPECT_FALSE(freed->moveOneFrom(&cell));
        EXPECT_FALSE(cell.putInto(freed));
        EXPECT_EQ(apples.count, 1u);
    }
}

} // namespace
