/*
 * Builds a private one-item stack for a cell and shows it through the Slot base, whose stack
 * pointer is set to the owned object. Both move checks answer no, so the stack stays as built
 * until release.
 */
#include "items/ResultSlot.h"

#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

namespace {

std::unique_ptr<ItemStack> oneOf(ItemId id)
{
    auto stack = std::make_unique<ItemStack>();
    const WorldContext* world = WorldContext::instance;
    const ItemRow* row =
        world && world->dataTables ? world->dataTables->getItemRow(static_cast<uint32_t>(id)) : nullptr;
    if (row != nullptr) {
        stack->id = id;
        stack->row = row;
        stack->count = 1;
    }
    return stack;
}

} // namespace

// The base is constructed before owned exists, so it starts with a null stack; the body then sets
// the pointer and looks the icon up again.
ResultSlot::ResultSlot(const void* slotOwner, uint32_t slotIndex, ItemId id)
    : Slot(slotOwner, slotIndex, nullptr), owned(oneOf(id))
{
    stack = owned.get();
    updateIcon();
}

ResultSlot::~ResultSlot() = default;

bool ResultSlot::accepts(ItemId) const
{
    return false;
}

bool ResultSlot::canTake() const
{
    return false;
}

void ResultSlot::release()
{
    // Detached first, so the base never points at a freed stack.
    detach();
    owned.reset();
}
