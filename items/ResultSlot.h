// A crafting page's result cell: it owns a stack of one item of the
// recipe's kind (empty for a kind without a row) and refuses every move the
// player makes into or out of it.
#pragma once

#include "items/Slot.h"

#include <memory>

class ResultSlot final : public Slot {
public:
    ResultSlot(const void* owner, uint32_t index, ItemId id);
    ~ResultSlot() override;

    bool accepts(ItemId id) const override;
    bool canTake() const override;

    // Frees the owned stack: the cell then has no stack and no owner, and
    // takes part in no move.
    void release();

private:
    std::unique_ptr<ItemStack> owned;
};
