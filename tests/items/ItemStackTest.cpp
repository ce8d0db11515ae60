// Stacks: absorbing an item object, assigning from another stack, using one
// item on the player, and counts above a row's limit from an older save.
#include "items/ItemStack.h"

#include "characters/numbers/RecoveryNumbers.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ItemStackTest = ItemWorld;

// Both counts in one value, so a failed comparison shows what the stack and the object held
// together.
struct Counts {
    uint32_t stack;
    uint32_t item;
    bool operator==(const Counts&) const = default;
};

// GoogleTest uses this to print the counts instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << "stack " << c.stack << ", item " << c.item;
}

TEST_F(ItemStackTest, AbsorbingMovesWhatFitsAndSaysWhetherTheItemIsUsedUp)
{
    begin();
    struct Case {
        const char* name;
        ItemId stackKind;
        uint32_t stackCount;
        uint32_t itemCount;
        Counts after;
        // True when the object ends with nothing left, even if nothing was taken from it: an empty
        // object offered to a full stack counts as used up.
        bool usedUp;
    };
    // Apples stack to 99, stones to 999.
    const Case cases[] = {
        {"5 into 97", ItemId::Apple, 97, 5, {99, 3}, false},
        {"2 into 97", ItemId::Apple, 97, 2, {99, 0}, true},
        {"2 into 98", ItemId::Apple, 98, 2, {99, 1}, false},
        {"1 into a full stack", ItemId::Apple, 99, 1, {99, 1}, false},
        {"1 into 120 above the limit: kept, nothing taken", ItemId::Apple, 120, 1, {120, 1}, false},
        {"an empty object into a full stack", ItemId::Apple, 99, 0, {99, 0}, true},
        {"500 stones into 600", ItemId::Stone, 600, 500, {999, 101}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemStack s = stack(c.stackKind, c.stackCount);
        Item::Item* item = makeItem(c.stackKind, {500, 0, 500}, c.itemCount);
        ASSERT_NE(item, nullptr);
        // With 97 apples there is room for 2, so an object of 5 fills the stack to 99 and keeps 3.
        EXPECT_EQ(s.absorb(item), c.usedUp);
        EXPECT_EQ((Counts{s.count, item->count}), c.after);
        EXPECT_EQ(s.id, c.stackKind);
        // absorb leaves the object alive even when it is used up; its count was still read above.
        delete item;
    }
}

TEST_F(ItemStackTest, AnEmptyStackTakesTheItemsKindFirst)
{
    begin();
    // What an emptied entry may still say: another kind's id and row.
    ItemStack s = stack(ItemId::Stone, 0);
    Item::Item* apples = makeItem(ItemId::Apple, {500, 0, 500}, 4);
    ASSERT_NE(apples, nullptr);
    EXPECT_TRUE(s.absorb(apples));
    EXPECT_EQ(s.id, ItemId::Apple);
    EXPECT_EQ(s.row, &row(ItemId::Apple));
    EXPECT_EQ(s.count, 4u);
    EXPECT_EQ(apples->count, 0u);

    // An object holding more than a stack fills it and keeps the rest.
    ItemStack fresh;
    Item::Item* many = makeItem(ItemId::Apple, {500, 0, 500}, 150);
    EXPECT_FALSE(fresh.absorb(many));
    // 150 - 99 = 51 stay in the object.
    EXPECT_EQ((Counts{fresh.count, many->count}), (Counts{99, 51}));
}

TEST_F(ItemStackTest, WhatNoRowDescribesIsSwallowedByAnEmptyStackAndNeverAddedToAFullOne)
{
    begin();
    // An item of a kind the table lacks, as its construction leaves it.
    Item::Item* unknown = makeItem(ItemId::Apple, {500, 0, 500}, 3);
    ASSERT_NE(unknown, nullptr);
    // Without a row there is no stack limit to go by. An empty stack then reports the object as
    // used up and zeroes its count, but stays empty itself.
    unknown->row = nullptr;
    ItemStack empty;
    EXPECT_TRUE(empty.absorb(unknown));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.id, ItemId::None);
    EXPECT_EQ(empty.row, nullptr);
    EXPECT_EQ(unknown->count, 0u);

    // A stack holding items but no row is full: it takes nothing.
    ItemStack rowless = stack(ItemId::Apple, 5);
    // clearRow removes the row and leaves the 5 items, which the checks below depend on.
    rowless.clearRow();
    EXPECT_TRUE(rowless.isFull());
    EXPECT_EQ(rowless.room(), 0u);
    Item::Item* apple = makeItem(ItemId::Apple, {500, 0, 500}, 1);
    EXPECT_FALSE(rowless.absorb(apple));
    EXPECT_EQ((Counts{rowless.count, apple->count}), (Counts{5, 1}));

    ItemStack s = stack(ItemId::Apple, 3);
    EXPECT_TRUE(s.absorb(nullptr)) << "no object counts as used up";
    EXPECT_EQ(s.count, 3u);
}

TEST_F(ItemStackTest, RoomIsNeverNegative)
{
    begin();
    // The counts are unsigned, so a plain 99 - 100 would wrap to a huge room. Counts above the
    // limit have to give 0, up to the largest value.
    const struct {
        uint32_t count;
        uint32_t room;
        bool full;
    } cases[] = {{0, 99, false}, {1, 98, false}, {98, 1, false}, {99, 0, true}, {100, 0, true}, {0xFFFFFFFFu, 0, true}};
    for (const auto& c : cases) {
        const ItemStack s = stack(ItemId::Apple, c.count);
        EXPECT_EQ(s.room(), c.room) << c.count;
        EXPECT_EQ(s.isFull(), c.full) << c.count;
    }
}

TEST_F(ItemStackTest, AssigningTakesTheOtherKindUpToItsLimit)
{
    begin();
    const ItemStack apples = stack(ItemId::Apple, 10);
    const struct {
        const char* name;
        uint32_t wanted;
        uint32_t count;
    } cases[] = {{"some", 7, 7}, {"the limit", 99, 99}, {"above the limit", 500, 99}, {"none", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemStack s = stack(ItemId::Stone, 3);
        // The amount is limited by the row and not by what the source holds: 99 can be assigned
        // from a stack of 10, and 500 is cut to 99. Asking for 0 still changes the kind.
        s.assign(&apples, c.wanted);
        EXPECT_EQ(s.id, ItemId::Apple);
        EXPECT_EQ(s.row, apples.row);
        EXPECT_EQ(s.count, c.count);
    }

    ItemStack rowless = stack(ItemId::Apple, 4);
    rowless.clearRow();
    ItemStack s = stack(ItemId::Stone, 3);
    s.assign(&rowless, 4);
    EXPECT_EQ(s.count, 0u) << "nothing without a row";
    s = stack(ItemId::Stone, 3);
    // With no source the stack keeps its kind and count, whereas a source without a row empties
    // it.
    s.assign(nullptr, 4);
    EXPECT_EQ(s.id, ItemId::Stone);
    EXPECT_EQ(s.count, 3u);
}

TEST_F(ItemStackTest, UsingOneGivesItsRecoveryToThePlayerAndTakesIt)
{
    begin();
    PickingPlayer& player = addPickingPlayer({600, 0, 600});
    // Well below the maximum, so the recovery can show in full.
    player.status.hp = 50;
    player.status.hpMax = 100;
    const uint32_t recovery = static_cast<uint32_t>(row(ItemId::Apple).hpRecovery);
    // With a recovery of 0 the health check below would prove nothing.
    ASSERT_GT(recovery, 0u);

    ItemStack s = stack(ItemId::Apple, 3);
    // Sounds from the setup would otherwise appear in the list compared below.
    harness().clearSounds();
    s.useOne();
    EXPECT_EQ(s.count, 2u);
    EXPECT_EQ(s.id, ItemId::Apple);
    EXPECT_EQ(player.status.hp, 50 + recovery);
    EXPECT_EQ(sounds(), (std::vector{SoundEffectId::Get00}));
    const std::vector<RecoveryNumbers*> numbers = objectsOf<RecoveryNumbers>(ObjectCategory::Numbers);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->type, RecoveryNumbers::Hp);

    ItemStack last = stack(ItemId::Apple, 1);
    // Using up the last item resets id and row as well, not just the count.
    last.useOne();
    EXPECT_TRUE(last.isEmpty());
    EXPECT_EQ(last.id, ItemId::None) << "the last item clears the stack completely";
    EXPECT_EQ(last.row, nullptr);
}

TEST_F(ItemStackTest, WhatCannotBeUsedIsLeftAloneAndSilent)
{
    begin();
    PickingPlayer& player = addPickingPlayer({600, 0, 600});
    const uint32_t hp = player.status.hp;
    ItemStack stones = stack(ItemId::Stone, 5);
    // An empty stack that still names a usable kind; the count has to be checked before the item
    // takes effect.
    ItemStack empty = stack(ItemId::Apple, 0);
    ItemStack rowless = stack(ItemId::Apple, 2);
    rowless.clearRow();
    harness().clearSounds();
    // Stones, an empty stack and one without a row must be refused before anything happens: no
    // sound, no number on screen, no health change and no item lost.
    for (ItemStack* s : {&stones, &empty, &rowless}) {
        const ItemStack before = *s;
        s->useOne();
        EXPECT_EQ(s->count, before.count);
        EXPECT_EQ(s->id, before.id);
    }
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(player.status.hp, hp);
    EXPECT_EQ(countOf(ObjectCategory::Numbers), 0u);
}

// The item is taken and the sound plays whether or not a player exists; only the recovery and its
// number are left out.
TEST_F(ItemStackTest, WithoutAPlayerAnItemIsStillUsedUpForNothing)
{
    begin();
    ItemStack s = stack(ItemId::Apple, 2);
    harness().clearSounds();
    s.useOne();
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(sounds(), (std::vector{SoundEffectId::Get00}));
    EXPECT_EQ(countOf(ObjectCategory::Numbers), 0u);
}

}  // namespace
