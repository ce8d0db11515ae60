// The bag: where a picked-up item goes, a full bag, searching and taking out
// items, and the bag's way into and out of the save record.
#include "characters/CharacterBag.h"

#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The fixture writes the bag's entries directly through put and reads them back through contents,
// so a test can set up states that add would not build, such as a stack above its limit or an
// entry with an id and a count of 0.
class CharacterBagTest : public ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        begin();
    }

    // Overwrites whatever the entry held and checks neither the stack limit nor the index, so
    // entry must stay below kEntryCount.
    void put(uint32_t entry, ItemId id, uint32_t count) { bag().entries[entry] = stack(id, count); }
    // Every entry that holds items: entry number to (id, count).
    std::map<uint32_t, std::pair<ItemId, uint32_t>> contents()
    {
        std::map<uint32_t, std::pair<ItemId, uint32_t>> held;
        // Starts at 0 and not at kFirstEntry, so an item that landed in entries 0-9 shows up as an
        // extra key and fails the comparison.
        for (uint32_t i = 0; i < CharacterBag::kEntryCount; ++i) {
            const ItemStack& e = bag().entries[i];
            if (!e.isEmpty()) {
                held[i] = {e.id, e.count};
            }
        }
        return held;
    }
    // Entries 10-59 full of stones.
    void fillWithStones()
    {
        for (uint32_t i = CharacterBag::kFirstEntry; i < CharacterBag::kEntryCount; ++i) {
            // One kind in each entry leaves none empty, and an apple cannot join a stone stack, so
            // apples find no room at all.
            put(i, ItemId::Stone, 999);
        }
    }
    Item::Item* apples(uint32_t count) { return makeItem(ItemId::Apple, {500, 0, 500}, count); }
};

using Contents = std::map<uint32_t, std::pair<ItemId, uint32_t>>;

TEST_F(CharacterBagTest, APickedUpItemGoesToTheFirstStackOfItsKindWithRoom)
{
    put(12, ItemId::Apple, 99);
    put(20, ItemId::Apple, 97);
    put(11, ItemId::Stone, 3);
    EXPECT_TRUE(bag().add(apples(1)));
    // Entry 12 is passed over because 99 is the apple's limit, so entry 20 goes from 97 to 98.
    // Comparing the whole map also shows that the stones were not touched.
    EXPECT_EQ(contents(), (Contents{{11, {ItemId::Stone, 3}}, {12, {ItemId::Apple, 99}}, {20, {ItemId::Apple, 98}}}));
}

TEST_F(CharacterBagTest, WhatTheStacksCannotHoldGoesToTheFirstEmptyEntries)
{
    struct Case {
        const char* name;
        Contents before;
        uint32_t count;
        Contents after;
    };
    // Stacks with room come before empty entries, even when the empty one has the lower number. In
    // the second case 5 apples give 1 to entry 15 (98 to 99), 2 to entry 30 (97 to 99) and the
    // last 2 to entry 11. In the last case the stack of 120 has no room: an unsigned 99 - 120
    // would wrap round to a huge number.
    const Case cases[] = {
        {"an empty bag", {}, 3, {{10, {ItemId::Apple, 3}}}},
        {"over two stacks, then an empty entry",
         {{10, {ItemId::Stone, 1}}, {15, {ItemId::Apple, 98}}, {30, {ItemId::Apple, 97}}},
         5,
         {{10, {ItemId::Stone, 1}}, {11, {ItemId::Apple, 2}}, {15, {ItemId::Apple, 99}}, {30, {ItemId::Apple, 99}}}},
        // A thrown stack larger than one entry holds goes on to the next.
        {"more than a stack", {}, 150, {{10, {ItemId::Apple, 99}}, {11, {ItemId::Apple, 51}}}},
        {"past a stack above its limit", {{10, {ItemId::Apple, 120}}}, 2,
         {{10, {ItemId::Apple, 120}}, {11, {ItemId::Apple, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty bag, otherwise apples from the case before would take
        // part in the filling.
        bag().entries = {};
        for (const auto& [entry, held] : c.before) {
            put(entry, held.first, held.second);
        }
        Item::Item* item = apples(c.count);
        EXPECT_TRUE(bag().add(item));
        // The add call counts the item down by what it stores, so 0 means that all of it went in.
        // The object itself is left to the caller, which deletes it below.
        EXPECT_EQ(item->count, 0u);
        EXPECT_EQ(contents(), c.after);
        delete item;
    }
}

TEST_F(CharacterBagTest, AFullBagRefusesAndLosesNothing)
{
    fillWithStones();
    Item::Item* apple = apples(1);
    EXPECT_FALSE(bag().canAdd(apple));
    EXPECT_FALSE(bag().add(apple));
    EXPECT_EQ(apple->count, 1u);

    // Room for part of the object: that part goes in, the rest stays in it.
    put(30, ItemId::Apple, 98);
    Item::Item* three = apples(3);
    // canAdd asks whether some part fits, while add returns true when the whole item went in. With
    // 98 apples in entry 30 there is room for 1 of the 3, so canAdd is true, add is false and 2
    // stay in the item.
    EXPECT_TRUE(bag().canAdd(three));
    EXPECT_FALSE(bag().add(three));
    EXPECT_EQ(bag().entries[30].count, 99u);
    EXPECT_EQ(three->count, 2u);
    EXPECT_FALSE(bag().canAdd(three));

    // A stack of the kind with room, or an empty entry, is enough.
    bag().entries[59].count = 0;
    // Setting the count of entry 59 to 0 is enough to make it usable, although its id still says
    // Stone.
    EXPECT_TRUE(bag().canAdd(three));
    EXPECT_FALSE(bag().canAdd(nullptr));
    EXPECT_FALSE(bag().add(nullptr));
}

TEST_F(CharacterBagTest, EntriesOutsideTenToFiftyNineAreNeverUsed)
{
    fillWithStones();
    Item::Item* apple = apples(1);
    EXPECT_FALSE(bag().add(apple));
    for (uint32_t i = 0; i < CharacterBag::kFirstEntry; ++i) {
        EXPECT_TRUE(bag().entries[i].isEmpty()) << "entry " << i;
    }
    // Nor are they counted.
    put(CharacterBag::kDiscardEntry, ItemId::Apple, 5);
    // The five apples in the discard entry are outside the searched range, so even a single one is
    // not found, and remove must leave them alone.
    EXPECT_FALSE(bag().has(ItemId::Apple, 1));
    EXPECT_FALSE(bag().remove(ItemId::Apple, 1));
    EXPECT_EQ(bag().entries[CharacterBag::kDiscardEntry].count, 5u);
}

TEST_F(CharacterBagTest, HasCountsAcrossEntries)
{
    put(11, ItemId::Apple, 3);
    put(30, ItemId::Apple, 4);
    put(40, ItemId::Stone, 9);
    // Counts add up over entries: 3 + 4 apples satisfy 7 but not 8. A wanted count of 0 still
    // needs the kind to be in the bag, hence true for apples and false for cherries.
    const struct {
        ItemId id;
        uint32_t wanted;
        bool has;
    } cases[] = {
        {ItemId::Apple, 0, true},  {ItemId::Apple, 3, true},   {ItemId::Apple, 7, true},
        {ItemId::Apple, 8, false}, {ItemId::Cherry, 0, false}, {ItemId::Stone, 9, true},
        // Kinds beyond the table.
        {ItemId::Unknown, 0, false}, {static_cast<ItemId>(5000), 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bag().has(c.id, c.wanted), c.has) << static_cast<uint32_t>(c.id) << " x " << c.wanted;
    }
}

TEST_F(CharacterBagTest, RemoveTakesInEntryOrderOrNothingAtAll)
{
    put(11, ItemId::Apple, 3);
    put(30, ItemId::Apple, 4);
    put(20, ItemId::Stone, 2);
    // The bag holds 7 apples, so asking for 8 must fail before the first entry is touched; taking
    // while counting would leave it half emptied.
    EXPECT_FALSE(bag().remove(ItemId::Apple, 8));
    EXPECT_EQ(contents(), (Contents{{11, {ItemId::Apple, 3}}, {20, {ItemId::Stone, 2}}, {30, {ItemId::Apple, 4}}}));

    // The 5 are made up of all 3 from entry 11 and 2 from entry 30, which keeps 2.
    EXPECT_TRUE(bag().remove(ItemId::Apple, 5));
    EXPECT_EQ(contents(), (Contents{{20, {ItemId::Stone, 2}}, {30, {ItemId::Apple, 2}}}));
    EXPECT_EQ(bag().entries[11].id, ItemId::None) << "an emptied entry is cleared completely";
    EXPECT_EQ(bag().entries[11].row, nullptr);

    EXPECT_TRUE(bag().remove(ItemId::Apple, 2));
    EXPECT_TRUE(bag().entries[30].isEmpty());
    EXPECT_EQ(bag().entries[30].id, ItemId::None);
}

TEST_F(CharacterBagTest, SavingAlwaysWritesFiftyPairs)
{
    put(10, ItemId::Apple, 5);
    put(59, ItemId::Stone, 999);
    // An emptied entry keeps its id word.
    put(30, ItemId::Cherry, 0);
    SaveData saved;
    // A pair already in the record must be gone after saving: appending to it would give 51 pairs.
    saved.pairs = {{1, 1}};
    bag().save(saved);
    ASSERT_EQ(saved.pairs.size(), 50u);
    for (uint32_t i = 0; i < 50; ++i) {
        // Pair i stands for entry 10 + i, so the three filled pairs 0, 20 and 49 are entries 10,
        // 30 and 59. The cherry pair keeps its id 3 with a count of 0.
        const SaveData::Pair expected = i == 0    ? SaveData::Pair{1, 5}
                                        : i == 49 ? SaveData::Pair{18, 999}
                                        : i == 20 ? SaveData::Pair{3, 0}
                                                  : SaveData::Pair{0, 0};
        EXPECT_EQ(saved.pairs[i], expected) << "pair " << i;
    }
}

TEST_F(CharacterBagTest, LoadingTakesAtMostFiftyPairsAndEmptiesUnknownKinds)
{
    SaveData saved;
    // One pair more than the bag has entries for. Ids and counts both run from 1 to 51, so a pair
    // loaded into the wrong entry is noticed.
    for (uint32_t i = 0; i < 51; ++i) {
        saved.pairs.push_back({1 + i % 71, 1 + i});
    }
    saved.pairs[1] = {72, 5};        // beyond the table
    saved.pairs[2] = {0xFFFFFFFFu, 7};
    saved.pairs[3] = {1, 120};       // above the apple's limit: kept
    put(CharacterBag::kDiscardEntry, ItemId::Stone, 1);
    // Lies inside the loaded range and must be replaced: entry 40 takes pair 30, which is id 31
    // with count 31.
    put(40, ItemId::Stone, 1);
    bag().load(saved);

    for (uint32_t i = 0; i < 50; ++i) {
        const ItemStack& e = bag().entries[10 + i];
        SCOPED_TRACE("entry " + std::to_string(10 + i));
        if (i == 1 || i == 2) {
            EXPECT_EQ(e.id, ItemId::None);
            EXPECT_EQ(e.row, nullptr);
            EXPECT_EQ(e.count, 0u);
            continue;
        }
        EXPECT_EQ(static_cast<uint32_t>(e.id), saved.pairs[i].id);
        // The record holds just id and count, so loading has to find the table row again from the
        // id.
        EXPECT_EQ(e.row, &row(e.id));
        EXPECT_EQ(e.count, saved.pairs[i].count);
    }
    EXPECT_EQ(bag().entries[CharacterBag::kDiscardEntry].count, 1u) << "only entries 10-59 are loaded";

    // Fewer pairs leave the later entries empty.
    saved.pairs.resize(3);
    bag().load(saved);
    // Of the three pairs left, two have unknown kinds, so entry 10 is the one loaded entry with
    // items. Entries 13-59 must lose what the first load put there.
    EXPECT_EQ(contents(), (Contents{{10, {ItemId::Apple, 1}}, {CharacterBag::kDiscardEntry, {ItemId::Stone, 1}}}));
}

TEST_F(CharacterBagTest, ABagSavedAndLoadedHoldsTheSame)
{
    put(10, ItemId::Apple, 5);
    put(33, ItemId::Diamond, 999);
    put(58, ItemId::GoldenMushroom, 1);
    const Contents before = contents();
    SaveData saved;
    bag().save(saved);
    // Emptied in between, so that the items found afterwards can have come from the saved pairs
    // alone.
    bag().entries = {};
    bag().load(saved);
    EXPECT_EQ(contents(), before);
}

}  // namespace
