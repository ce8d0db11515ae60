#include "characters/script/DecrementBullet.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

DecrementBullet::DecrementBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::DecrementBullet, owner)
{
    byte = readU32(text);
}

bool DecrementBullet::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
