// Fires a bullet the way the character faces, turned by the block's yaw.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class ShotBullet final : public Script {
public:
    ShotBullet(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    AttackOperands attack;  // the bullet's own box
    BulletOperands bullet;
};

// A GunBullet of the character's along the compass yaw, its box armed with
// the attack block; nothing when the bullets pool is full. What ShotBullet
// and ShotBulletDir share.
void fireGunBullet(ActionContext& context, const AttackOperands& attack, const BulletOperands& bullet, float yawShot);

} // namespace Script
