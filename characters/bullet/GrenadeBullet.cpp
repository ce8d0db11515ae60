/*
 * Moves a thrown grenade under gravity and puts a GrenadeExplosion in its place when it ends. It
 * makes no attack box of its own, so landing or the fuse ends it, not a strike.
 */
#include "characters/bullet/GrenadeBullet.h"

#include "characters/bullet/GrenadeExplosion.h"
#include "engine/graphics/QuadGeometry.h"

#include <new>

GrenadeBullet::GrenadeBullet(Object* firedBy, const Vector3& at, const Vector3& startVelocity, const Blast& blastValues)
    : Bullet(firedBy, at, unitScale, startVelocity, HitBox{}, false, true, 0.0f), blast(blastValues)
{
    sprite.setFrame(kFrame);
}

bool GrenadeBullet::update()
{
    velocity.y -= kGravity;
    ++frameCounter;
    addVector3(position, position, velocity);
    // Clamped before the test below, so a grenade that falls to -3 bursts at height 0.
    if (position.y <= 0.0f) {
        position.y = 0.0f;
    }
    // The counter has already been raised, so updates 1 to 59 can fly on and the 60th bursts.
    if (alive && frameCounter < kFuse && position.y > 0.0f) {
        sprite.build(*this, kSize);
        return true;
    }
    // Without its thrower the grenade just goes.
    if (Object* thrower = getOwner()) {
        if (void* slot = Bullet::allocate(sizeof(GrenadeExplosion))) {
            new (slot) GrenadeExplosion(thrower, position, velocity, blast);
        }
    }
    return false;
}

void GrenadeBullet::draw()
{
    sprite.draw(*this);
}
