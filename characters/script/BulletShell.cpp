/*
 * Builds a shell's start point and motion from the character's facing plus random spreads, then
 * constructs it in a slot of the particles pool. Without a world or its generator no shell
 * appears, and the script simply continues.
 */
#include "characters/script/BulletShell.h"

#include "characters/script/ScriptOperands.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "characters/particle/BulletShellParticle.h"
#include "world/WorldContext.h"

#include <new>

namespace Script {

BulletShell::BulletShell(TableText& text, ActionId owner) : Script(ScriptCommandId::BulletShell, owner)
{
    // Each read takes the next number in the text, so these lines must keep the order of the
    // table's columns.
    offset = readVector3(text);
    yawBase = readFloat(text);
    yawSpread = readFloat(text);
    pitchBase = readFloat(text);
    pitchSpread = readFloat(text);
    speedBase = readFloat(text);
    speedSpread = readFloat(text);
}

bool BulletShell::run(ActionContext& context)
{
    Random* random = context.world ? context.world->random.get() : nullptr;
    if (!random) {
        return false;
    }
    const Direction8 facing = *context.facing;
    Vector3 at{0.0f, 0.0f, 0.0f};
    // The offset is turned before the position is added; turning the sum would swing the shell
    // around the world's origin.
    addVector3(at, turnByFacing(offset, facing), *context.position);
    // One draw at a time, in this order, so a seed always throws the same.
    const float yaw = random->nextSigned(yawSpread) + yawBase + facingYaw(facing);
    const float pitch = random->nextSigned(pitchSpread) + pitchBase;
    const float speed = random->nextFloat(speedSpread) + speedBase;
    Vector3 motion{0.0f, 0.0f, 0.0f};
    scaleVector3(motion, directionFromAngles(pitch, yaw), speed);
    // The particles pool makes room by dropping its oldest.
    if (void* slot = Particle::allocate(sizeof(BulletShellParticle))) {
        // The start angle comes from the facing alone, without the random yaw given to the motion.
        new (slot) BulletShellParticle(at, motion, directionYaw(facing));
    }
    return false;
}

} // namespace Script
