// Fires a bullet along a vector kept in the character's weapon record (the
// aim), whatever the facing. Its attack block has no yaw.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

#include <cstdint>

namespace Script {

class ShotBulletDir final : public Script {
public:
    ShotBulletDir(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    AttackOperands attack;  // yaw stays 0
    BulletOperands bullet;
    // Byte position of the direction's Vector3 in the weapon record.
    uint32_t vector = 0;
};

} // namespace Script
