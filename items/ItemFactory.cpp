#include "items/ItemFactory.h"

namespace {

Item::Watcher watching = nullptr;

}  // namespace

namespace Item {

void create(ItemId id, const Vector3& position, float speed, uint32_t count, float yaw, float pitch)
{
    if (watching) {
        watching(Order{id, position, speed, count, yaw, pitch});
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
