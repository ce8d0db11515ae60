/*
 * Finds the attack box that belongs to the command's index and overwrites its settings with the
 * operands read at construction. When the box cannot be found, the command does nothing and the
 * script goes on.
 */
#include "characters/script/Attack.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/collision/AttackCollision.h"
#include "world/tables/CharacterRow.h"

namespace Script {

Attack::Attack(TableText& text, ActionId owner) : Script(ScriptCommandId::Attack, owner)
{
    attack.read(text, AttackOperands::Yaw::Read);
}

bool Attack::run(ActionContext& context)
{
    const CharacterRow* row = context.character->row;
    const ScriptEntry* entry = row ? row->getScript(action) : nullptr;
    // With an attackBoxCount of 2, indexes 0 and 1 pass and 2 is refused.
    if (!*context.firstAttackBox || !entry || attack.index >= entry->attackBoxCount) {
        return false;
    }
    // The action's boxes lie side by side in the pool, the first one first.
    Task* task = *context.firstAttackBox;
    for (uint32_t i = 0; i < attack.index && task; ++i) {
        task = task->getNext();
    }
    // The walk may end on null or on another character's box, so both type and owner are checked
    // before anything is written.
    auto* box = dynamic_cast<AttackCollision*>(task);
    if (!box || box->getOwner() != context.character) {
        return false;
    }
    // The turn flag affects only the box offset; the knock direction follows the facing either
    // way.
    const Direction8 facing = *context.facing;
    const Vector3 offset = attack.turn ? turnByFacing(attack.offset, facing) : attack.offset;
    Vector3 knock{0.0f, 0.0f, 0.0f};
    scaleVector3(knock, directionFromAngles(attack.pitch, facingYaw(facing) + attack.yaw), attack.knockSpeed);
    box->active = true;
    box->setAttack(attack.index, attack.hitGroup, attack.unblockable, attack.hitScope, attack.damageA,
                   attack.damageB, attack.size, offset, knock, attack.hitStun, attack.attribute, attack.status,
                   attack.sound);
    return false;
}

} // namespace Script
