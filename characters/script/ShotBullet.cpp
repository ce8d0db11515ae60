#include "characters/script/ShotBullet.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

ShotBullet::ShotBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotBullet, owner)
{
    attack.read(text, AttackOperands::Yaw::Read);
    bullet.read(text);
}

bool ShotBullet::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
