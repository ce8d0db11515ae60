// The base of the frame-script commands of an action. A command lives in a
// slot of its script's TaskList (one per kind and action, made by the
// character-table reader), reads its own operands from the table text when
// it is built, and runs once per frame from the script cursor.
#pragma once

#include "engine/task/Task.h"
#include "world/tables/ActionId.h"
#include "world/tables/ScriptCommandId.h"

class ActionContext;
class WorldContext;

namespace Script {

class Script : public Task {
public:
    ~Script() override = default;

    // One step of the command; true stops the pass with the cursor kept on
    // this command.
    virtual bool run(ActionContext& context) = 0;

    // The world the command acts on; set once the world context exists.
    WorldContext* world = nullptr;
    const ScriptCommandId command;
    // The action whose script holds the command.
    const ActionId action;

protected:
    Script(ScriptCommandId id, ActionId owner) : command(id), action(owner) {}
};

} // namespace Script
