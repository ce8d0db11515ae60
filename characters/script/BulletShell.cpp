#include "characters/script/BulletShell.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

BulletShell::BulletShell(TableText& text, ActionId owner) : Script(ScriptCommandId::BulletShell, owner)
{
    offset = readVector3(text);
    yawBase = readFloat(text);
    yawSpread = readFloat(text);
    pitchBase = readFloat(text);
    pitchSpread = readFloat(text);
    speedBase = readFloat(text);
    speedSpread = readFloat(text);
}

bool BulletShell::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
