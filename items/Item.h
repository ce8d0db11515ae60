// An item lying in the world: dropped by a broken block or a dead enemy, or
// thrown out of the inventory. It falls and slides to rest, pushes other
// resting items apart, is pushed out of solid blocks, glows with the world's
// blink once at rest, and is drawn as a sprite with a shadow. The player
// draws resting items in and picks them up into the bag or uses them.
//
// Items are made only by Item::create (items/ItemFactory.h), as one of the
// 71 classes of items/ItemClasses.h, which differ only in their id. An id
// the item table does not have gives an item with no box, no recoveries, no
// velocity and no sprite, which still lives in the pool and its chunk.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"
#include "world/tables/ItemId.h"
#include "world/tables/ItemRow.h"

#include <array>
#include <cstddef>
#include <cstdint>

class AttackCollision;
class Character;

namespace Item {

class Item : public Object {
public:
    // How near a map edge an item may come in x and z.
    static constexpr float kEdgeMargin = 8.0f;
    // Resting items this near the character they are drawn to, at this speed.
    static constexpr float kAttractRange = 62.0f;
    static constexpr float kAttractSpeed = 4.0f;
    static constexpr float kFriction = 0.2f;
    static constexpr float kGravity = 0.4f;
    // The shadow shrinks to half its size at this height and above.
    static constexpr float kShadowFadeHeight = 256.0f;

    // Ends both registrations.
    ~Item() override;

    // One step: friction, gravity, the move, the landing (item00), the
    // quads; false once the count is 0. At rest when the velocity is
    // exactly zero; from then on it glows with the world's blink.
    bool update() override;
    // The sprite, darkened under a covering block, with its glow mask, and
    // its shadow.
    void draw() override;
    // On the ground: pushed apart from the other grounded items near it
    // (never downward), then out of the blocks around it; kept 8 units
    // inside the map. Only while registered this frame.
    void collide() override;
    // Items are not hit.
    void onAttacked(AttackCollision&) override {}
    // The item's recoveries given to the character (one item's worth).
    virtual void use(Character& character);

    // A resting item within 62 units of the character moves toward it at
    // speed 4.
    void attractTo(const Object& character);

    // Keeps the chunk registration under the position: a new chunk
    // registers it again. False when the registration is lost.
    bool updateChunkNode();
    // The texture coordinates of the row's first frame in the object list;
    // zero when it cannot be found.
    void updateTexCoords();
    // The sprite's and the shadow's corners at the position.
    void buildQuads();

    // A slot of at least the size at the tail of the items pool, which stays
    // in order of creation; a full pool deletes its oldest item first. Null
    // when the size is beyond a slot or still no slot is free.
    static void* allocate(std::size_t size);
    // The frame's pass over the items of the active range: each updated, one
    // answering false deleted; the others registered for drawing, moved to
    // the chunk they stand in (deleted when that registration is lost) and
    // registered in the box registry.
    static void updateAll();

    const ItemRow* row = nullptr;  // null for an id the table does not have
    ItemId id;
    uint32_t count;  // the items this object stands for; deleted at 0
    bool atRest = false;  // set once the velocity is exactly zero, never cleared
    int32_t hpRecovery = 0;
    int32_t mpRecovery = 0;
    uint32_t expRecovery = 0;
    uint32_t animEntry = 0;
    uint32_t animStep = 0;
    CTask chunkNode;
    CTask boxNode;  // this frame's BoxNode
    std::array<float, 4> mask{1.0f, 1.0f, 1.0f, 0.0f};  // the last is the glow
    std::array<Vector3, 4> quad{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> texCoords{};
    std::array<Vector3, 4> shadowQuad{};

protected:
    // In the world-objects layer and the items category with the row's box,
    // registered in the chunk under it; with a row, thrown at the speed
    // toward the yaw and pitch (degrees).
    Item(ItemId itemId, const Vector3& at, float speed, uint32_t itemCount, float yaw, float pitch);
};

}  // namespace Item
