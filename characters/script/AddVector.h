// Adds to the character's velocity, turned by its facing.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class AddVector final : public Script {
public:
    AddVector(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    Vector3 vector{0.0f, 0.0f, 0.0f};  // authored for facing right
};

} // namespace Script
