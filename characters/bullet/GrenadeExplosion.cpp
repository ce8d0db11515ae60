/*
 * Times a grenade's blast by its update count: sound, armed boxes and flashes first, then smoke,
 * then the weaker blow. The boxes are taken at construction but armed only by the first update.
 */
#include "characters/bullet/GrenadeExplosion.h"

#include "characters/bullet/ExplosionEffects.h"
#include "characters/collision/CollisionHistory.h"
#include "engine/graphics/QuadGeometry.h"
#include "world/WorldContext.h"

namespace {

constexpr FlashBurst kFlashes{4, {1.0f, 1.0f, 1.0f}, {0.18f, 0.18f, 1.0f}, false, 14, 7};
constexpr SmokeBurst kSmoke{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.03f, 0.03f, 1.0f}, 80, 40, 60, 30};

}  // namespace

// Both flags are true: the blast may strike its own thrower, and a strike does not end it.
GrenadeExplosion::GrenadeExplosion(Object* firedBy, const Vector3& at, const Vector3& motion, const Blast& blastValues)
    : Bullet(firedBy, at, unitScale, motion, HitBox{}, true, true, 0.0f), blast(blastValues)
{
    boxes.allocate(this);
}

GrenadeExplosion::~GrenadeExplosion()
{
    boxes.release();
    CollisionHistory::purgeAttacker(this);
}

bool GrenadeExplosion::update()
{
    const uint32_t n = ++frameCounter;
    if (!alive || n >= kEnd) {
        return false;
    }
    if (n == 1) {
        if (WorldContext::instance) {
            WorldContext::instance->playSound(SoundEffectId::Explosion00);
        }
        // This update does not add the velocity to the position; it only gives the direction of
        // the centre box's push.
        boxes.arm(blast, yawOfVector3(velocity));
        makeFlashes(position, kFlashes);
    } else if (n == kSmokeAt) {
        makeSmoke(position, kSmoke);
    } else if (n == kWeakenAt) {
        boxes.weaken(blast, yawOfVector3(velocity));
    }
    return true;
}
