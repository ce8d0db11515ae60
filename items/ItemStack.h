// Some items of one kind, as the bag, the inventory's held stack and the
// crafting cells hold them: an id, the kind's row and a count. A count of 0
// is empty, whatever the id and row say. A stack filled by these operations
// never holds more than its row's stack limit; one read from a save made
// with other data may, and is then full: it takes nothing more and keeps
// what it has.
#pragma once

#include "world/tables/ItemId.h"
#include "world/tables/ItemRow.h"

#include <cstdint>

namespace Item {
class Item;
}

class ItemStack {
public:
    bool isEmpty() const { return count == 0; }
    // At or above the row's limit; a stack with a count but no row is full
    // too, so nothing is ever added to it.
    bool isFull() const;
    // How many more items fit: 0 when full, never below.
    uint32_t room() const;

    // Moves as many items as fit out of the object. An empty stack first
    // takes the item's kind, and swallows an item of a kind without a row
    // (staying empty). True when the object is used up (its count is 0) or
    // null; false when items remain in it. The kind of a stack that is not
    // empty is not compared: the bag offers only items of its kind.
    bool absorb(Item::Item* item);
    // The other stack's kind with `wanted` items, at most its row's limit
    // (none without a row). Nothing for null.
    void assign(const ItemStack* other, uint32_t wanted);
    // Uses one item on the player: only when the stack holds a usable kind.
    // Plays get00, applies the row's recoveries to the player when there is
    // one, and takes the item; the last one clears the stack.
    void useOne();
    // Forgets the row, as a stack held for a moment does when it goes.
    void clearRow() { row = nullptr; }
    // Id 0, no row, count 0.
    void clear();

    ItemId id = ItemId::None;
    const ItemRow* row = nullptr;  // not owned
    uint32_t count = 0;
};
