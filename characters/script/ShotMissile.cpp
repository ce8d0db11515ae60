#include "characters/script/ShotMissile.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

ShotMissile::ShotMissile(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotMissile, owner)
{
    blast.read(text);
    speed = readFloat(text);
    acceleration = readFloat(text);
    lifetime = readU32(text);
    offset = readVector3(text);
}

bool ShotMissile::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
