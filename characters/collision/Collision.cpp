/*
 * Runs the pool of collision boxes frame by frame. A caller constructs a box in the slot from
 * allocate; from then on updateAll updates it, queues its quad for drawing and enters it in the
 * chunk registry. That entry serves one frame, so each pass replaces boxNode and the destructor
 * removes the last one.
 */
#include "characters/collision/Collision.h"

#include "characters/collision/AttackCollision.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/DrawLayer.h"
#include "world/ObjectPools.h"
#include "world/WorldContext.h"

// Plain and attack boxes share one slot size, so a field added to AttackCollision can fail this
// check.
static_assert(sizeof(AttackCollision) <= kCollisionSlotSize);

Collision::Collision(Object* boxOwner, const Vector3& at)
    : Object(at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, HitBox{}, DrawLayerId::HitBoxes, ObjectCategory::Collisions,
             0.0f),
      owner(boxOwner)
{
}

Collision::~Collision()
{
    // Deleting null does nothing, so a box that was never registered passes here too.
    delete boxNode.get();
    boxNode.reset();
}

void Collision::draw()
{
    const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr;
    if (layer) {
        addQuadPCTM(layer->getVertices(), corners.data(), colour.data());
    }
}

Object* Collision::getOwner() const
{
    return owner.get();
}

void* Collision::allocate()
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(sizeof(AttackCollision), context->getPool(ObjectCategory::Collisions))
                   : nullptr;
}

void Collision::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Collisions) : nullptr;
    if (!pool) {
        return;
    }
    pool->updateEach([context](Task& task) {
        auto& box = static_cast<Collision&>(task);
        if (!box.update()) {
            // False has the pool delete the box, so nothing may touch it afterwards.
            return false;
        }
        box.registerDraw();
        // A node left from a frame the registry was not emptied in would
        // list the box twice.
        delete box.boxNode.get();
        // Without a registry the handle becomes null and the box is still drawn.
        box.boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(&box) : nullptr);
        return true;
    });
}
