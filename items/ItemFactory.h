// The one way items come into the world: by id, from block drops, enemy
// drops and the inventory's throw-out.
#pragma once

#include "engine/util/Vector3.h"
#include "world/tables/ItemId.h"

#include <cstdint>

namespace Item {

// The item object of the id (1-71) at the position with the count; the speed
// and the two angles (degrees) give its first velocity. Any other id, or a
// pool that gives no slot, makes nothing.
void create(ItemId id, const Vector3& position, float speed, uint32_t count, float yaw, float pitch);

// A watcher the block tests install sees every call, with the exact draws
// of each throw, whether an item was made or not.
struct Order {
    ItemId id;
    Vector3 position;
    float speed;
    uint32_t count;
    float yaw;
    float pitch;
};
using Watcher = void (*)(const Order& order);
void install(Watcher watcher);  // null removes it
Watcher installed();

}  // namespace Item
