/*
 * Throws a grenade from an offset turned by the facing, with a pitch that depends on how long the
 * throw was charged. The blast values travel with the grenade from the moment it is created.
 */
#include "characters/script/ShotGrenadeBullet.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/bullet/GrenadeBullet.h"
#include "engine/graphics/QuadGeometry.h"

#include <new>

namespace Script {

ShotGrenadeBullet::ShotGrenadeBullet(TableText& text, ActionId owner)
    : Script(ScriptCommandId::ShotGrenadeBullet, owner)
{
    blast.read(text);
    speed = readFloat(text);
    pitch = readFloat(text);
    pitchPerCharge = readFloat(text);
    offset = readVector3(text);
}

bool ShotGrenadeBullet::run(ActionContext& context)
{
    // The charge of a held throw; bit 31 only says the charge is over.
    constexpr uint32_t kChargeBits = 0x7FFFFFFF;
    const Direction8 facing = *context.facing;
    Vector3 at{0.0f, 0.0f, 0.0f};
    addVector3(at, turnByFacing(offset, facing), *context.position);
    // Masking matters because bit 31 would swamp the count: 0x80000014 gives a charge of 20, not
    // over two billion.
    const auto charge = static_cast<float>(*context.actionWord & kChargeBits);
    Vector3 motion{0.0f, 0.0f, 0.0f};
    // With pitch 30, pitchPerCharge 0.5 and charge 20, the throw leaves at pitch 20. The speed
    // stays the same whatever the charge.
    scaleVector3(motion, directionFromAngles(pitch - charge * pitchPerCharge, directionYaw(facing)), speed);
    if (void* slot = ::Bullet::allocate(sizeof(GrenadeBullet))) {
        new (slot) GrenadeBullet(context.character, at, motion,
                                 Blast{blast.damageA, blast.damageB, blast.size, blast.knockSpeed, blast.hitStun});
    }
    return false;
}

} // namespace Script
