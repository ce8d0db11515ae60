/*
 * Turns an id known only at run time into an object of the matching class. create reports the
 * order to the watcher, looks up the id in a table of makers built at compile time, takes a slot
 * from the items pool and constructs the item in it.
 */
#include "items/ItemFactory.h"

#include "items/ItemClasses.h"

#include <array>
#include <new>
#include <utility>

namespace {

Item::Watcher watching = nullptr;

using Maker = void (*)(void* slot, const Vector3& at, float speed, uint32_t count, float yaw, float pitch);

template <ItemId kId>
void make(void* slot, const Vector3& at, float speed, uint32_t count, float yaw, float pitch)
{
    new (slot) Item::Kind<kId>(at, speed, count, yaw, pitch);
}

// Entry n makes the class of id n; entry 0 makes nothing.
template <uint32_t... n>
constexpr std::array<Maker, kItemCount> makersFor(std::integer_sequence<uint32_t, n...>)
{
    // The sequence starts at 0, so n + 1 puts id 1 in entry 1.
    return {nullptr, &make<static_cast<ItemId>(n + 1)>...};
}

constexpr std::array<Maker, kItemCount> kMakers = makersFor(std::make_integer_sequence<uint32_t, kItemCount - 1>{});

}  // namespace

namespace Item {

void create(ItemId id, const Vector3& position, float speed, uint32_t count, float yaw, float pitch)
{
    // Comes before the id check, so the watcher also sees orders that make nothing.
    if (watching) {
        watching(Order{id, position, speed, count, yaw, pitch});
    }
    const auto index = static_cast<uint32_t>(id);
    if (index >= kMakers.size() || kMakers[index] == nullptr) {
        return;
    }
    // Copied first: making room may delete the item the position belongs to.
    const Vector3 at = position;
    // Apple's size serves every id, as the kinds are all equally large.
    if (void* slot = Item::allocate(sizeof(Apple))) {
        kMakers[index](slot, at, speed, count, yaw, pitch);
    }
}

void install(Watcher watcher)
{
    watching = watcher;
}

Watcher installed()
{
    return watching;
}

}  // namespace Item
