/*
 * Launches one missile from values read out of a table row. The constructor takes the values once;
 * run() uses them on each call, turning the offset to the character's facing and adding it to the
 * position. The missile then gets its blast, its flight values and a contact box that deals
 * nothing itself. run() returns false whether or not a missile was made.
 */
#include "characters/script/ShotMissile.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/bullet/Missile.h"
#include "characters/collision/AttackCollision.h"
#include "engine/graphics/QuadGeometry.h"

#include <new>

namespace Script {

ShotMissile::ShotMissile(TableText& text, ActionId owner) : Script(ScriptCommandId::ShotMissile, owner)
{
    // Each read takes the next value from the text, so this order must match the row's columns.
    blast.read(text);
    speed = readFloat(text);
    acceleration = readFloat(text);
    lifetime = readU32(text);
    offset = readVector3(text);
}

bool ShotMissile::run(ActionContext& context)
{
    // The contact box: silent, harmless, and the end of the missile.
    constexpr float kContactSize = 8.0f;
    const Direction8 facing = *context.facing;
    Vector3 at{0.0f, 0.0f, 0.0f};
    addVector3(at, turnByFacing(offset, facing), *context.position);
    const float yaw = directionYaw(facing);
    void* slot = ::Bullet::allocate(sizeof(Missile));
    // Without a slot the shot is simply dropped.
    if (!slot) {
        return false;
    }
    auto* missile = new (slot) Missile(context.character, at, directionFromAngles(0.0f, yaw),
                                       Blast{blast.damageA, blast.damageB, blast.size, blast.knockSpeed, blast.hitStun},
                                       speed, acceleration, lifetime, yaw);
    if (AttackCollision* box = missile->getBox()) {
        const Vector3 zero{0.0f, 0.0f, 0.0f};
        box->active = true;
        box->setAttack(0, 0, false, HitScope::Both, 0, 0, kContactSize, zero, zero, 0, AttackAttribute::Silence,
                       StatusEffect::Normal, SoundEffectId::None);
    }
    return false;
}

} // namespace Script
