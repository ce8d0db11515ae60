// Ejects a cartridge shell with a random spread.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class BulletShell final : public Script {
public:
    BulletShell(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    Vector3 offset{0.0f, 0.0f, 0.0f};
    float yawBase = 0.0f;
    float yawSpread = 0.0f;
    float pitchBase = 0.0f;
    float pitchSpread = 0.0f;
    float speedBase = 0.0f;
    float speedSpread = 0.0f;
};

} // namespace Script
