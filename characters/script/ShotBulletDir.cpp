#include "characters/script/ShotBulletDir.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

ShotBulletDir::ShotBulletDir(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotBulletDir, owner)
{
    attack.read(text, AttackOperands::Yaw::Absent);
    bullet.read(text);
    vector = readU32(text);
}

bool ShotBulletDir::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
