// Refills a magazine of the weapon record, paying MP per round.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

#include <cstdint>

namespace Script {

class ReloadBullet final : public Script {
public:
    ReloadBullet(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    uint32_t byte = 0;  // the magazine's byte in the weapon record
    uint32_t capacity = 0;
    int32_t cost = 0;  // MP per round loaded
};

} // namespace Script
