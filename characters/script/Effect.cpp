#include "characters/script/Effect.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

Effect::Effect(TableText& text, ActionId owner) : Script(ScriptCommandId::Effect, owner)
{
    offset = readVector3(text);
}

bool Effect::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
