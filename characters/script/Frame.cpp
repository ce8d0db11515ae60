#include "characters/script/Frame.h"

#include "characters/script/ScriptOperands.h"

namespace Script {

Frame::Frame(TableText& text, ActionId owner) : Script(ScriptCommandId::Frame, owner)
{
    frame = readU32(text);
}

bool Frame::run(ActionContext&)
{
    // The step comes with the action machinery.
    return false;
}

} // namespace Script
