/*
 * Holds the script cursor while the action's counter is below the operand: with frame 5, counter 4
 * waits and 5 passes.
 */
#include "characters/script/Frame.h"

#include "characters/script/ScriptOperands.h"
#include "characters/action/ActionContext.h"

namespace Script {

Frame::Frame(TableText& text, ActionId owner) : Script(ScriptCommandId::Frame, owner)
{
    frame = readU32(text);
}

bool Frame::run(ActionContext& context)
{
    return *context.frameCounter < frame;
}

} // namespace Script
