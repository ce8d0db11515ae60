#include "characters/script/AddVector.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

AddVector::AddVector(TableText& text, ActionId owner) : Script(ScriptCommandId::AddVector, owner)
{
    vector = readVector3(text);
}

bool AddVector::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
