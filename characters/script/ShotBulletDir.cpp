/*
 * Takes the direction from the weapon record at each run, reduces it to a yaw and hands it to
 * fireGunBullet. Only the yaw is passed on, so the vector's length does not affect the bullet's
 * speed.
 */
#include "characters/script/ShotBulletDir.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/script/ShotBullet.h"
#include "engine/graphics/QuadGeometry.h"

#include <cmath>

namespace Script {

ShotBulletDir::ShotBulletDir(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotBulletDir, owner)
{
    attack.read(text, AttackOperands::Yaw::Absent);
    bullet.read(text);
    vector = readU32(text);
}

bool ShotBulletDir::run(ActionContext& context)
{
    Vector3 direction{0.0f, 0.0f, 0.0f};
    // A position the record cannot read as a vector fires nothing.
    if (!context.weaponState->readVector(vector, direction)) {
        return false;
    }
    float yawShot = yawOfVector3(direction);
    // A record holding no number at all still fires, straight up the screen.
    if (!std::isfinite(yawShot)) {
        yawShot = 0.0f;
    }
    fireGunBullet(context, attack, bullet, yawShot);
    return false;
}

} // namespace Script
