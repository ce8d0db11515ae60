// One item cell of the inventory screen: it shows an ItemStack with its
// item's icon and makes the elementary moves between cells. Bag cells,
// the held-stack cell and the quick-slot bar's cells show stacks someone
// else owns; the crafting page's cells (ResultSlot, IngredientSlot) own
// theirs and refuse every move the player makes into or out of them.
//
// A cell without a stack takes part in no move, so no move can drop items
// on the floor of a missing stack.
#pragma once

#include "items/ItemStack.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>

class Slot {
public:
    // The temporary cell of a swap, and the inventory's held-stack cell.
    static constexpr uint32_t kSwapIndex = 999;
    static constexpr uint32_t kHeldIndex = 1024;

    // Shows the stack (not owned, may be null); the icon is looked up at once.
    Slot(const void* owner, uint32_t index, ItemStack* stack);
    virtual ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // May an item of this kind be put in?
    virtual bool accepts(ItemId id) const;
    // May items be taken out?
    virtual bool canTake() const;

    // n more, up to the row's limit; a stack at or past its limit keeps
    // what it has. Nothing without a stack or a row.
    void add(uint32_t n);
    // n fewer, at least 0; the kind stays.
    void remove(uint32_t n);
    // The stack emptied (id 0, no row, count 0); the icon zeroed in any case.
    void clear();
    // This cell becomes a copy of the other's stack and icon.
    void copyFrom(const Slot& other);
    // The other's kind with `count` items (at most its limit), and its icon.
    void assign(const Slot& other, uint32_t count);
    // The two cells' stacks and icons change places.
    void swap(Slot& other);
    // One item from the other cell into this one: into an empty cell or a
    // stack of its kind with room, or, when the other holds a single item
    // of another kind, the two cells change places. True when it moved.
    bool moveOneFrom(Slot* other);
    // This cell's whole stack into the other: into an empty cell, or onto a
    // stack of its kind that has room for all of it. True when it went; this
    // cell is left as it was for the caller to empty.
    bool putInto(Slot* other);
    // The icon of the stack's kind from the object image list. True when
    // there is none to show (no stack, no row, no picture): the icon is
    // then zero. The stack is never changed, so drawing never loses items.
    bool updateIcon();

    static void copyIconQuad(float destination[12], const float source[12]);

    const void* getOwner() const { return owner; }
    uint32_t getIndex() const { return index; }
    ItemStack* getStack() const { return stack; }
    const std::array<float, 12>& getIcon() const { return icon; }

protected:
    // No stack, no owner, no icon: what a crafting cell is once its stack
    // is freed.
    void detach();

    const void* owner;  // not owned
    uint32_t index;
    ItemStack* stack;
    std::array<float, 12> icon{};
};
