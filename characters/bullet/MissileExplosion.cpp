/*
 * Plays a missile's blast as a timeline on its update counter. Flashes, smoke and box changes hang
 * on single counts, so each happens once, and the counts between only keep the explosion alive.
 */
#include "characters/bullet/MissileExplosion.h"

#include "characters/bullet/ExplosionEffects.h"
#include "characters/collision/CollisionHistory.h"
#include "engine/graphics/QuadGeometry.h"
#include "world/WorldContext.h"

namespace {

constexpr FlashBurst kFirstFlashes{3, {1.0f, 1.0f, 1.0f}, {0.18f, 0.18f, 1.0f}, false, 14, 7};
constexpr FlashBurst kSecondFlashes{3, {2.5f, 2.5f, 1.0f}, {0.08f, 0.08f, 1.0f}, false, 32, 16};
constexpr FlashBurst kThirdFlashes{3, {2.5f, 2.5f, 1.0f}, {0.14f, 0.14f, 1.0f}, true, 22, 11};
constexpr SmokeBurst kSmoke{{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, {0.04f, 0.04f, 1.0f}, 130, 65, 110, 55};

}  // namespace

MissileExplosion::MissileExplosion(Object* firedBy, const Vector3& at, const Vector3& motion, const Blast& blastValues)
    : Bullet(firedBy, at, unitScale, motion, HitBox{}, true, true, 0.0f), blast(blastValues)
{
    boxes.allocate(this);
}

MissileExplosion::~MissileExplosion()
{
    boxes.release();
    CollisionHistory::purgeAttacker(this);
}

bool MissileExplosion::update()
{
    // The value before the increment, so case 0 is the first update and kWeakenAt, 14, the
    // fifteenth.
    const uint32_t c = frameCounter++;
    if (!alive || c >= kEnd) {
        return false;
    }
    switch (c) {
    case 0:
        if (WorldContext::instance) {
            WorldContext::instance->playSound(SoundEffectId::Explosion01);
        }
        boxes.arm(blast, yawOfVector3(velocity));
        makeFlashes(position, kFirstFlashes);
        break;
    case kSecondFlashesAt:
        makeFlashes(position, kSecondFlashes);
        makeSmoke(position, kSmoke);
        break;
    case kWeakenAt:
        makeFlashes(position, kThirdFlashes);
        boxes.weaken(blast, yawOfVector3(velocity));
        break;
    // With the boxes disarmed, counts 37 to 119 change nothing more; the explosion just keeps its
    // pool slot until update returns false at 120.
    case kDisarmAt:
        boxes.disarm();
        break;
    default:
        break;
    }
    return true;
}
