/*
 * Places a spark at the character's position plus an offset turned by its facing; if no slot is
 * available, it is skipped.
 */
#include "characters/script/Effect.h"

#include "characters/script/ScriptOperands.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/effect/Effect.h"
#include "characters/effect/ShotBulletEffectNormal.h"

namespace Script {

Effect::Effect(TableText& text, ActionId owner) : Script(ScriptCommandId::Effect, owner)
{
    offset = readVector3(text);
}

bool Effect::run(ActionContext& context)
{
    Vector3 at{0.0f, 0.0f, 0.0f};
    addVector3(at, turnByFacing(offset, *context.facing), *context.position);
    // The leading colons are needed: inside this namespace, plain Effect names the script command.
    if (void* slot = ::Effect::allocate(sizeof(ShotBulletEffectNormal))) {
        new (slot) ShotBulletEffectNormal(at);
    }
    return false;
}

} // namespace Script
