// Launches a missile the way the character faces.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

#include <cstdint>

namespace Script {

class ShotMissile final : public Script {
public:
    ShotMissile(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    BlastOperands blast;  // what the missile's explosion deals
    float speed = 0.0f;
    float acceleration = 0.0f;
    uint32_t lifetime = 0;  // frames
    Vector3 offset{0.0f, 0.0f, 0.0f};
};

} // namespace Script
