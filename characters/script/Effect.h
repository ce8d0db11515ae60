// A muzzle spark beside the character.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class Effect final : public Script {
public:
    Effect(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    Vector3 offset{0.0f, 0.0f, 0.0f};  // authored for facing right
};

} // namespace Script
