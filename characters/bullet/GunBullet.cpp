/*
 * Flies a gun's bullet in a straight line together with the attack box it owns. The box places
 * itself on the bullet and, unless the bullet pierces, clears alive when it strikes, which the
 * bullet's next update acts on.
 */
#include "characters/bullet/GunBullet.h"

#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "engine/graphics/QuadGeometry.h"

#include <new>

GunBullet::GunBullet(Object* firedBy, const Vector3& at, const Vector3& startVelocity, bool hitsShooter, bool pierces,
                     float startAngle)
    : Bullet(firedBy, at, unitScale, startVelocity, HitBox{}, hitsShooter, pierces, startAngle)
{
    sprite.setFrame(kFrame);
    if (void* slot = Collision::allocate()) {
        box.set(new (slot) AttackCollision(this));
    }
}

GunBullet::~GunBullet()
{
    delete getBox();
    box.reset();
    CollisionHistory::purgeAttacker(this);
}

AttackCollision* GunBullet::getBox() const
{
    return box.getAs<AttackCollision>();
}

bool GunBullet::update()
{
    // The count before this update: 0 to 39 move the bullet, and at 40 it ends without moving.
    const uint32_t lived = frameCounter++;
    if (!alive || lived >= kLifetime) {
        return false;
    }
    addVector3(position, position, velocity);
    sprite.build(*this, kSize);
    return true;
}

void GunBullet::draw()
{
    sprite.draw(*this);
}
