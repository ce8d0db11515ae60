#include "characters/script/Sound.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

Sound::Sound(TableText& text, ActionId owner) : Script(ScriptCommandId::Sound, owner)
{
    sound = readSound(text);
}

bool Sound::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
