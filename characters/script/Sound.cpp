/*
 * Reads one sound id from the table text and plays it through the context's world, doing nothing
 * when there is no world.
 */
#include "characters/script/Sound.h"

#include "characters/script/ScriptOperands.h"
#include "characters/action/ActionContext.h"
#include "world/WorldContext.h"

namespace Script {

Sound::Sound(TableText& text, ActionId owner) : Script(ScriptCommandId::Sound, owner)
{
    sound = readSound(text);
}

bool Sound::run(ActionContext& context)
{
    if (context.world) {
        context.world->playSound(sound);
    }
    return false;
}

} // namespace Script
