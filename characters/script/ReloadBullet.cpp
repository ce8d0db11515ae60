#include "characters/script/ReloadBullet.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

ReloadBullet::ReloadBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::ReloadBullet, owner)
{
    byte = readU32(text);
    capacity = readU32(text);
    cost = readInt(text);
}

bool ReloadBullet::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
