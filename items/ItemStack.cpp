/*
 * Keeps a count of items of one kind against the stack limit of its row. Items come in through
 * absorb, which takes what room reports, or through assign, which copies another stack's kind;
 * useOne spends them on the player. Emptiness is judged by the count alone, so assign may leave a
 * kind with a count of 0.
 */
#include "items/ItemStack.h"

#include "characters/MyCharacter.h"
#include "items/Item.h"
#include "items/Recovery.h"
#include "world/WorldContext.h"

#include <algorithm>

bool ItemStack::isFull() const
{
    return row == nullptr ? count > 0 : count >= row->stackLimit;
}

uint32_t ItemStack::room() const
{
    if (row == nullptr) {
        return count > 0 ? 0 : 1;
    }
    // Compared before subtracting because the counts are unsigned: with 120 held and a limit of 99
    // the difference would wrap to a huge room.
    return count >= row->stackLimit ? 0 : row->stackLimit - count;
}

bool ItemStack::absorb(Item::Item* item)
{
    if (item == nullptr) {
        return true;
    }
    if (isEmpty()) {
        row = item->row;
        if (row == nullptr) {
            // Nothing can hold a kind the table does not know.
            clear();
            item->count = 0;
            return true;
        }
        id = item->id;
        count = 0;
    }
    const uint32_t space = room();
    if (item->count <= space) {
        count += item->count;
        item->count = 0;
        return true;
    }
    // With a limit of 99, 95 held and 10 offered, space is 4: the stack ends at 99 and the item
    // keeps 6.
    count += space;
    item->count -= space;
    return false;
}

void ItemStack::assign(const ItemStack* other, uint32_t wanted)
{
    if (other == nullptr) {
        return;
    }
    const ItemRow* kind = other->row;
    clear();
    id = other->id;
    row = kind;
    count = kind ? std::min(wanted, kind->stackLimit) : 0;
}

void ItemStack::useOne()
{
    if (count == 0 || row == nullptr || !row->usable) {
        return;
    }
    WorldContext* context = WorldContext::instance;
    if (context) {
        context->playSound(SoundEffectId::Get00);
        // Without a player (never while a game runs) the item gives nothing.
        if (MyCharacter* player = context->getPlayer()) {
            applyRecovery(*player, row->hpRecovery, row->mpRecovery, row->expGain);
        }
    }
    // The recoveries are read from the row above, so the row may only be cleared after them.
    if (--count == 0) {
        clear();
    }
}

void ItemStack::clear()
{
    id = ItemId::None;
    row = nullptr;
    count = 0;
}
