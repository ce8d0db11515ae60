// Arms one of the action's attack boxes.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class Attack final : public Script {
public:
    Attack(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    AttackOperands attack;
};

} // namespace Script
