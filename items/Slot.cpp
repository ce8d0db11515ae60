/*
 * Moves items between cells by changing the stacks they point to, while each cell keeps its own
 * copy of the icon. moveOneFrom and putInto decide whether a move is allowed and build it from
 * add, remove, assign, copyFrom and swap. The icon travels with the kind in those copies, so
 * updateIcon is only needed when a stack is shown or changed from elsewhere. A null stack makes
 * the moves do nothing.
 */
#include "items/Slot.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "world/tables/DataTables.h"

#include <algorithm>

Slot::Slot(const void* slotOwner, uint32_t slotIndex, ItemStack* shown)
    : owner(slotOwner), index(slotIndex), stack(shown)
{
    updateIcon();
}

Slot::~Slot() = default;

void Slot::detach()
{
    stack = nullptr;
    owner = nullptr;
    icon = {};
}

bool Slot::accepts(ItemId) const
{
    return true;
}

bool Slot::canTake() const
{
    return true;
}

void Slot::add(uint32_t n)
{
    if (stack == nullptr || stack->row == nullptr) {
        return;
    }
    // A count past the limit (a save made with other data) is full: it is
    // never lowered to the limit.
    const uint32_t limit = stack->row->stackLimit;
    if (stack->count < limit) {
        // Summed in 64 bits so that a large n cannot wrap: 5 + 4294967295 would become 4 in 32
        // bits, but here it is cut to the limit.
        stack->count = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{stack->count} + n, limit));
    }
}

void Slot::remove(uint32_t n)
{
    if (stack != nullptr) {
        // Taking 7 from 5 gives 0 rather than an unsigned wrap. The id, row and icon are left for
        // clear.
        stack->count = n >= stack->count ? 0 : stack->count - n;
    }
}

void Slot::clear()
{
    if (stack != nullptr) {
        stack->clear();
    }
    icon = {};
}

void Slot::copyFrom(const Slot& other)
{
    if (other.stack == nullptr || stack == nullptr) {
        return;
    }
    // Stack and icon are copied out before clear, because both cells may show the same stack and
    // clear would then wipe the source.
    const ItemStack copy = *other.stack;
    const std::array<float, 12> otherIcon = other.icon;
    clear();
    stack->id = copy.id;
    stack->row = copy.row;
    stack->count = copy.count;
    icon = otherIcon;
}

void Slot::assign(const Slot& other, uint32_t count)
{
    if (other.stack == nullptr || stack == nullptr) {
        return;
    }
    const ItemStack copy = *other.stack;
    const std::array<float, 12> otherIcon = other.icon;
    clear();
    // The local copy serves as the source, so the clear above cannot touch it; the stack caps the
    // count at the row's limit.
    stack->assign(&copy, count);
    icon = otherIcon;
}

void Slot::swap(Slot& other)
{
    if (stack == nullptr || other.stack == nullptr || &other == this) {
        return;
    }
    ItemStack held;
    // A local cell over a local stack lets the three copies carry stack and icon together. The
    // cells keep their stack pointers; only the contents change places.
    Slot temporary(nullptr, kSwapIndex, &held);
    temporary.copyFrom(*this);
    copyFrom(other);
    other.copyFrom(temporary);
}

bool Slot::moveOneFrom(Slot* other)
{
    if (other == nullptr || other == this || other->stack == nullptr || other->stack->isEmpty() ||
        !other->canTake()) {
        return false;
    }
    // Into a crafting cell or a missing stack nothing goes.
    if (stack == nullptr || !accepts(other->stack->id)) {
        return false;
    }
    if (stack->isEmpty()) {
        // A count of 0 gives this cell the kind and icon without any items, so the same-kind
        // branch below can add the one item.
        assign(*other, 0);
    }
    if (stack->id == other->stack->id) {
        // Full, or a kind without a row that could take nothing.
        if (stack->row == nullptr || stack->isFull()) {
            return false;
        }
        add(1);
        other->remove(1);
        // The last item is gone, so the id, row and icon must go too, or the cell would still show
        // its picture.
        if (other->stack->count == 0) {
            other->clear();
        }
        return true;
    }
    // A different kind can only trade places whole. With 5 of one kind here and 1 of another
    // there, this cell ends with the 1 and the other with the 5.
    if (other->stack->count == 1) {
        swap(*other);
        return true;
    }
    return false;
}

bool Slot::putInto(Slot* other)
{
    if (other == nullptr || other == this || !other->accepts(stack != nullptr ? stack->id : ItemId::None)) {
        return false;
    }
    // Both stacks must be there, or the caller would empty this cell for
    // nothing.
    if (stack == nullptr || other->stack == nullptr) {
        return false;
    }
    if (!other->stack->isEmpty()) {
        // Without a row the limit is 0, so a filled stack of that kind takes nothing. With a limit
        // of 99, 60 onto 39 goes and 60 onto 40 is refused whole.
        const uint64_t limit = other->stack->row != nullptr ? other->stack->row->stackLimit : 0;
        if (uint64_t{stack->count} + other->stack->count > limit || stack->id != other->stack->id) {
            return false;
        }
        other->add(stack->count);
        return true;
    }
    // For a moment both cells hold the items; the caller must empty this one after a true result,
    // or they are doubled.
    other->copyFrom(*this);
    return true;
}

bool Slot::updateIcon()
{
    // Zeroed first, so each early return leaves no picture of an earlier kind.
    icon = {};
    if (stack == nullptr || stack->row == nullptr) {
        return true;
    }
    float width = 0.0f;
    float height = 0.0f;
    // Both lookups return true on failure, as this method does.
    if (getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr)) {
        return true;
    }
    const float* rect = nullptr;
    float slice = 0.0f;
    if (stack->row->getFrame(0, 0, &rect, nullptr, &slice) || rect == nullptr) {
        return true;
    }
    makeTextureCoordinates(icon.data(), rect, width, height, slice);
    return false;
}

void Slot::copyIconQuad(float destination[12], const float source[12])
{
    std::copy(source, source + 12, destination);
}
