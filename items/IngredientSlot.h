// A crafting page's ingredient cell: it owns a stack, empty until the page
// fills it, and refuses every move the player makes into or out of it.
#pragma once

#include "items/Slot.h"

#include <memory>

class IngredientSlot final : public Slot {
public:
    IngredientSlot(const void* owner, uint32_t index);
    ~IngredientSlot() override;

    bool accepts(ItemId id) const override;
    bool canTake() const override;

    // Frees the owned stack: the cell then has no stack and no owner.
    void release();

private:
    std::unique_ptr<ItemStack> owned;
};
