/*
 * Ties the lifetime of an ingredient cell's stack to the cell and blocks the player's moves.
 */
#include "items/IngredientSlot.h"

IngredientSlot::IngredientSlot(const void* slotOwner, uint32_t slotIndex)
    : Slot(slotOwner, slotIndex, nullptr), owned(std::make_unique<ItemStack>())
{
    stack = owned.get();
}

IngredientSlot::~IngredientSlot() = default;

bool IngredientSlot::accepts(ItemId) const
{
    return false;
}

bool IngredientSlot::canTake() const
{
    return false;
}

void IngredientSlot::release()
{
    // The slot lets go of its raw stack pointer before the stack is freed.
    detach();
    owned.reset();
}
