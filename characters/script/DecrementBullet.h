// Takes one round from a magazine of the weapon record.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

#include <cstdint>

namespace Script {

class DecrementBullet final : public Script {
public:
    DecrementBullet(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    uint32_t byte = 0;  // the magazine's byte in the weapon record
};

} // namespace Script
