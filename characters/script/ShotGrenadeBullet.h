// Throws a grenade, steeper the longer the weapon was charged.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

#include <cstdint>

namespace Script {

class ShotGrenadeBullet final : public Script {
public:
    ShotGrenadeBullet(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    BlastOperands blast;  // what the grenade's explosion deals
    float speed = 0.0f;
    float pitch = 0.0f;
    float pitchPerCharge = 0.0f;
    Vector3 offset{0.0f, 0.0f, 0.0f};
};

} // namespace Script
