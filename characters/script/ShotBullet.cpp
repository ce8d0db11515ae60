/*
 * Fires a bullet from the character and arms the bullet's own attack box. run only settles the
 * yaw; fireGunBullet does the rest, so that a caller with another source of direction can use it
 * too. The bullet must be constructed before its box can be fetched and armed.
 */
#include "characters/script/ShotBullet.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/bullet/GunBullet.h"
#include "characters/collision/AttackCollision.h"
#include "engine/graphics/QuadGeometry.h"

#include <new>

namespace Script {

ShotBullet::ShotBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotBullet, owner)
{
    attack.read(text, AttackOperands::Yaw::Read);
    bullet.read(text);
}

bool ShotBullet::run(ActionContext& context)
{
    // If the facing's yaw is 90 and the block's is 15, the shot goes along 105.
    const float yawShot = facingYaw(*context.facing) + attack.yaw;
    fireGunBullet(context, attack, bullet, yawShot);
    return false;
}

void fireGunBullet(ActionContext& context, const AttackOperands& attack, const BulletOperands& bullet, float yawShot)
{
    const Direction8 facing = *context.facing;
    Vector3 at{0.0f, 0.0f, 0.0f};
    // One turn flag governs both the muzzle and the box offset below.
    addVector3(at, attack.turn ? turnByFacing(bullet.muzzle, facing) : bullet.muzzle, *context.position);
    Vector3 motion{0.0f, 0.0f, 0.0f};
    // Flight uses a pitch of 0; the block's pitch shapes only the knock.
    scaleVector3(motion, directionFromAngles(0.0f, yawShot), bullet.speed);
    void* slot = ::Bullet::allocate(sizeof(GunBullet));
    if (!slot) {
        return;
    }
    auto* shot = new (slot) GunBullet(context.character, at, motion, bullet.mayHitShooter, bullet.piercing, yawShot);
    AttackCollision* box = shot->getBox();
    // A bullet without a box has already been created and stays, but is not armed.
    if (!box) {
        return;
    }
    const Vector3 offset = attack.turn ? turnByFacing(attack.offset, facing) : attack.offset;
    Vector3 knock{0.0f, 0.0f, 0.0f};
    // The knock follows the shot's yaw, not the facing.
    scaleVector3(knock, directionFromAngles(attack.pitch, yawShot), attack.knockSpeed);
    box->active = true;
    box->setAttack(attack.index, attack.hitGroup, attack.unblockable, attack.hitScope, attack.damageA,
                   attack.damageB, attack.size, offset, knock, attack.hitStun, attack.attribute, attack.status,
                   attack.sound);
}

} // namespace Script
