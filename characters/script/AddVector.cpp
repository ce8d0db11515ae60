/*
 * Reads one vector when built and adds it to the velocity on each run, so repeated runs
 * accumulate. The facing is looked up at run time.
 */
#include "characters/script/AddVector.h"

#include "characters/script/ScriptOperands.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"

namespace Script {

AddVector::AddVector(TableText& text, ActionId owner) : Script(ScriptCommandId::AddVector, owner)
{
    vector = readVector3(text);
}

bool AddVector::run(ActionContext& context)
{
    const Vector3 turned = turnByFacing(vector, *context.facing);
    addVector3(*context.velocity, *context.velocity, turned);
    return false;
}

} // namespace Script
