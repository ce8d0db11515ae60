#include "characters/script/Attack.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

Attack::Attack(TableText& text, ActionId owner) : Script(ScriptCommandId::Attack, owner)
{
    attack.read(text, AttackOperands::Yaw::Read);
}

bool Attack::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
