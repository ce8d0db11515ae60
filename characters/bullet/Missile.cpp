/*
 * Accelerates a missile along a fixed direction, leaves smoke behind it and hands over to a
 * MissileExplosion at the end. The contact box clears alive when it strikes, and the next update
 * turns that into the burst; the destructor itself makes no blast.
 */
#include "characters/bullet/Missile.h"

#include "characters/bullet/MissileExplosion.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "characters/effect/ShotMissileSmoke.h"
#include "engine/graphics/QuadGeometry.h"
#include "world/WorldContext.h"

#include <new>

namespace {

constexpr Vector3 kSmokeScale{0.1f, 0.1f, 1.0f};
constexpr Vector3 kSmokeGrowth{0.03f, 0.03f, 1.0f};

}  // namespace

Missile::Missile(Object* firedBy, const Vector3& at, const Vector3& direction, const Blast& blastValues, float speed,
                 float acceleration, uint32_t lifetime, float startAngle)
    : Bullet(firedBy, at, unitScale, direction, HitBox{}, false, false, startAngle),
      blast(blastValues),
      speedFactor(speed),
      speedGain(acceleration),
      life(lifetime)
{
    sprite.setFrame(kFrame);
    if (void* slot = Collision::allocate()) {
        box.set(new (slot) AttackCollision(this));
    }
}

Missile::~Missile()
{
    delete getBox();
    box.reset();
    CollisionHistory::purgeAttacker(this);
}

AttackCollision* Missile::getBox() const
{
    return box.getAs<AttackCollision>();
}

bool Missile::update()
{
    const uint32_t lived = frameCounter++;
    // The factor grows before it is used: with speed 4 and acceleration 0.5 the first step is 4.5
    // long and the second 5.
    speedFactor += speedGain;
    Vector3 step{0.0f, 0.0f, 0.0f};
    scaleVector3(step, velocity, speedFactor);
    // Moved before the end is tested, so the blast starts one step past where the missile's sprite
    // was last built.
    addVector3(position, position, step);
    // A life of 60 gives up to 60 updates in flight and the burst on the 61st; a life of 0 bursts
    // on the first.
    if (alive && lived < life) {
        WorldContext* context = WorldContext::instance;
        if (context && context->random) {
            const float spin = context->random->nextSigned(2.0f);
            const float turned = context->random->nextFloat(360.0f);
            if (void* slot = Effect::allocate(sizeof(ShotMissileSmoke))) {
                new (slot) ShotMissileSmoke(position, kSmokeScale, kSmokeGrowth, turned, spin);
            }
        }
        sprite.build(*this, kSize);
        return true;
    }
    if (Object* firedBy = getOwner()) {
        if (void* slot = Bullet::allocate(sizeof(MissileExplosion))) {
            new (slot) MissileExplosion(firedBy, position, step, blast);
        }
    }
    return false;
}

void Missile::draw()
{
    sprite.draw(*this);
}
