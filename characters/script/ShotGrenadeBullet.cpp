#include "characters/script/ShotGrenadeBullet.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

ShotGrenadeBullet::ShotGrenadeBullet(TableText& text, ActionId owner)
    : Script(ScriptCommandId::ShotGrenadeBullet, owner)
{
    blast.read(text);
    speed = readFloat(text);
    pitch = readFloat(text);
    pitchPerCharge = readFloat(text);
    offset = readVector3(text);
}

bool ShotGrenadeBullet::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
