/*
 * Places bullets in the bullets pool and runs the frame's pass over it. A bullet that survives its
 * update is queued for drawing and gets a fresh box node, which stays until the next pass replaces
 * it or the bullet's end deletes it.
 */
#include "characters/bullet/Bullet.h"

#include "engine/object/BoxNode.h"
#include "world/WorldContext.h"

Bullet::Bullet(Object* firedBy, const Vector3& at, const Vector3& startScale, const Vector3& startVelocity,
               const HitBox& hitBox, bool hitsShooter, bool pierces, float startAngle)
    : Object(at, startScale, startVelocity, hitBox, DrawLayerId::Objects, ObjectCategory::Bullets, startAngle),
      shooter(firedBy),
      mayHitShooter(hitsShooter),
      piercing(pierces)
{
}

Bullet::~Bullet()
{
    delete boxNode.get();
    boxNode.reset();
}

void* Bullet::allocate(std::size_t size)
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(size, context->getPool(ObjectCategory::Bullets)) : nullptr;
}

void Bullet::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Bullets) : nullptr;
    if (!pool) {
        return;
    }
    pool->updateEach([context](Task& task) {
        auto& bullet = static_cast<Bullet&>(task);
        if (!bullet.update()) {
            return false;
        }
        bullet.registerDraw();
        // Done after the update, so the new node is registered from the moved position. Without a
        // registry the handle becomes null instead of staying on a deleted node.
        delete bullet.boxNode.get();
        bullet.boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(&bullet) : nullptr);
        return true;
    });
}
