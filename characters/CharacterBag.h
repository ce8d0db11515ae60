// The player's bag for one game: 60 stacks, of which entries 10-59 hold
// items (10-49 the storage of the inventory page, 50-59 the ten quick
// slots); entry 9 is the inventory page's discard cell and 0-8 are never
// filled. Made and filled from the save record when a game begins, written
// back into the record when it ends.
#pragma once

#include "items/ItemStack.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>

class SaveData;

namespace Item {
class Item;
}

class CharacterBag {
public:
    static constexpr uint32_t kEntryCount = 60;
    static constexpr uint32_t kDiscardEntry = 9;
    // Entries kFirstEntry to kEntryCount - 1 hold items.
    static constexpr uint32_t kFirstEntry = 10;
    static constexpr uint32_t kFirstQuickSlot = 50;
    static constexpr uint32_t kQuickSlotCount = 10;

    // Every entry empty.
    CharacterBag() = default;
    // Every count 0 first, so nothing keeps a stale entry.
    virtual ~CharacterBag();
    CharacterBag(const CharacterBag&) = delete;
    CharacterBag& operator=(const CharacterBag&) = delete;

    // Entries 10-59 from the record's first 50 pairs, in order; a pair whose
    // id the item table does not have leaves its entry empty, and so do the
    // entries past the pairs. Counts are taken as they are, even above a
    // row's limit, so no item of an older save is lost.
    void load(const SaveData& record);
    // The record's pairs become entries 10-59 (id and count; an empty entry
    // gives its id and 0): always 50 pairs.
    void save(SaveData& record) const;

    // Puts a picked-up item into the bag: first into the stacks of its kind
    // that have room, in entry order, then into empty entries. True when the
    // object is used up; false (nothing lost: what did not fit stays in the
    // object) when the bag has no room for the rest, or for null.
    bool add(Item::Item* item);
    // Whether add would take anything: an empty entry, or a stack of the
    // item's kind with room. False for null.
    bool canAdd(const Item::Item* item) const;
    // Whether entries 10-59 hold at least `wanted` items of the kind (with 0:
    // whether any entry holds the kind). False for a kind without a row.
    bool has(ItemId id, uint32_t wanted) const;
    // Takes `wanted` items of the kind out of entries 10-59, in order,
    // clearing each entry it empties. False, and nothing taken, when there
    // are too few.
    bool remove(ItemId id, uint32_t wanted);

    std::array<ItemStack, kEntryCount> entries{};

private:
    // The first entry of 10-59 holding the kind with room, or null.
    ItemStack* stackWithRoom(ItemId id);
    // The first empty entry of 10-59, or null.
    ItemStack* emptyEntry();
};
