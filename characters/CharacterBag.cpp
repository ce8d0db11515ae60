/*
 * Holds the bag's stacks in a fixed array and fills, counts and empties them by walking up from
 * kFirstEntry, so lower entries are used first. An entry's index is its place in the bag, and load
 * and save keep it by matching pairs to entries by position. add tops up stacks through
 * stackWithRoom before it opens new ones through emptyEntry, and remove relies on has to make a
 * removal all or nothing.
 */
#include "characters/CharacterBag.h"

#include "items/Item.h"
#include "items/SaveData.h"
#include "world/WorldContext.h"

#include <algorithm>

CharacterBag::~CharacterBag()
{
    for (ItemStack& entry : entries) {
        entry.count = 0;
    }
}

void CharacterBag::load(const SaveData& record)
{
    const WorldContext* context = WorldContext::instance;
    const DataTables* tables = context ? context->dataTables.get() : nullptr;
    // Cleared first because the loop below skips unknown ids and may end early, and old stacks
    // would otherwise show through.
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        entries[i].clear();
    }
    const size_t n = std::min<size_t>(record.pairs.size(), kEntryCount - kFirstEntry);
    for (size_t i = 0; i < n; ++i) {
        const SaveData::Pair& pair = record.pairs[i];
        const ItemRow* row = tables ? tables->getItemRow(pair.id) : nullptr;
        if (row) {
            // The entry follows the pair's index even after a skipped pair, so later items keep
            // their places: pair 40 lands in entry 50, the first quick slot.
            ItemStack& entry = entries[kFirstEntry + i];
            entry.id = static_cast<ItemId>(pair.id);
            entry.row = row;
            entry.count = pair.count;
        }
    }
}

void CharacterBag::save(SaveData& record) const
{
    record.pairs.clear();
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        const ItemStack& entry = entries[i];
        // Empty entries are written too, since leaving them out would shift every later item on
        // the next load.
        record.pairs.push_back({static_cast<uint32_t>(entry.id), entry.count});
    }
}

ItemStack* CharacterBag::stackWithRoom(ItemId id)
{
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        ItemStack& entry = entries[i];
        // A full stack does not end the search, so a second stack of the same kind can still be
        // found.
        if (!entry.isEmpty() && entry.id == id && !entry.isFull()) {
            return &entry;
        }
    }
    return nullptr;
}

ItemStack* CharacterBag::emptyEntry()
{
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        if (entries[i].isEmpty()) {
            return &entries[i];
        }
    }
    return nullptr;
}

bool CharacterBag::add(Item::Item* item)
{
    if (!item) {
        return false;
    }
    // Each stack offered either fills up or uses the item up, so both loops
    // end.
    while (ItemStack* stack = stackWithRoom(item->id)) {
        if (stack->absorb(item)) {
            return true;
        }
    }
    // A large item may open several entries: with a limit of 10, 25 pieces put into an empty bag
    // become 10, 10 and 5.
    while (ItemStack* stack = emptyEntry()) {
        if (stack->absorb(item)) {
            return true;
        }
    }
    return false;
}

bool CharacterBag::canAdd(const Item::Item* item) const
{
    if (!item) {
        return false;
    }
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        const ItemStack& entry = entries[i];
        if (entry.isEmpty() || (entry.id == item->id && !entry.isFull())) {
            return true;
        }
    }
    return false;
}

bool CharacterBag::has(ItemId id, uint32_t wanted) const
{
    const WorldContext* context = WorldContext::instance;
    if (!context || !context->dataTables || !context->dataTables->getItemRow(static_cast<uint32_t>(id))) {
        return false;
    }
    // Signed, because the last stack may hold more than is needed: 3 wanted from a stack of 5
    // gives -2, which an unsigned value would wrap to a huge need.
    int64_t need = wanted;
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        const ItemStack& entry = entries[i];
        if (!entry.isEmpty() && entry.id == id) {
            need -= entry.count;
            if (need < 1) {
                return true;
            }
        }
    }
    return false;
}

bool CharacterBag::remove(ItemId id, uint32_t wanted)
{
    // Counting first means the loop never has to put anything back.
    if (!has(id, wanted)) {
        return false;
    }
    for (uint32_t i = kFirstEntry; i < kEntryCount; ++i) {
        ItemStack& entry = entries[i];
        if (entry.isEmpty() || entry.id != id) {
            continue;
        }
        // Taking 7 from stacks of 5 and 4 clears the first, carries 2 over and leaves 2 in the
        // second.
        if (wanted <= entry.count) {
            entry.count -= wanted;
            if (entry.count == 0) {
                entry.clear();
            }
            return true;
        }
        wanted -= entry.count;
        entry.clear();
    }
    return true;
}
