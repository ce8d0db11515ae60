// The base of the projectiles and blasts of the bullets pool. The hit test
// reads its shooter and three flags: a projectile never strikes its shooter
// unless allowed to, and a non-piercing one dies on its first strike.
#pragma once

#include "engine/object/CObject.h"
#include "engine/object/HitBox.h"
#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"

#include <cstddef>

class Bullet : public Object {
public:
    // Ends this frame's box registration.
    ~Bullet() override;

    // The shooter while it is alive, else null.
    Object* getOwner() const { return shooter.get(); }

    // A slot of the bullets pool of at least the size, at the tail; null
    // when the pool is full. Construct in it at once.
    static void* allocate(std::size_t size);
    // The frame's pass over the whole pool, active range or not: update
    // each; the ended ones are deleted, the others registered for drawing
    // and in the box registry.
    static void updateAll();

    CObject shooter;
    // Cleared by the hit test when a non-piercing projectile strikes; the
    // projectile goes at its next update.
    bool alive = true;
    bool mayHitShooter = false;
    bool piercing = false;
    CTask boxNode;  // this frame's BoxNode

protected:
    // In the world-objects layer, of the bullets category.
    Bullet(Object* firedBy, const Vector3& at, const Vector3& startScale, const Vector3& startVelocity,
           const HitBox& hitBox, bool hitsShooter, bool pierces, float startAngle);
};
