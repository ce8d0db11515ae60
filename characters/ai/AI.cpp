/*
 * Gives the brains their common tools: random button masks, the vector to the player, and turning.
 * The world and player are looked up afresh on each call, and when one is missing the helpers
 * answer null, 0 or false.
 */
#include "characters/ai/AI.h"

#include "characters/Enemy.h"
#include "characters/MyCharacter.h"
#include "characters/action/DirectionTables.h"
#include "characters/action/InputBits.h"
#include "engine/util/Random.h"
#include "world/WorldContext.h"

namespace {

// Every value below this bound is a possible mask.
constexpr uint32_t kMaskBound = 65535;

}  // namespace

Random* AI::worldRandom()
{
    const WorldContext* context = WorldContext::instance;
    return context ? context->random.get() : nullptr;
}

uint32_t AI::randomBits()
{
    Random* random = worldRandom();
    return random ? random->nextInt(kMaskBound) : 0;
}

bool AI::towardPlayer(const Enemy& enemy, Vector3& d)
{
    const WorldContext* context = WorldContext::instance;
    const MyCharacter* player = context ? context->getPlayer() : nullptr;
    if (!player) {
        // d is left as the caller set it.
        return false;
    }
    subtractVector3(d, player->position, enemy.position);
    return true;
}

float AI::distanceSquared(const Vector3& d)
{
    Vector3 q{};
    lengthSquaredVector3(q, d);
    // The squared length comes back in a vector, of which x is read.
    return q.x;
}

void AI::steer(Enemy& enemy, uint32_t& bits, float yaw)
{
    enemy.facing = directionFromAngle(yaw);
    // Old direction bits are cleared first, as leftovers could bend or cancel the new heading; the
    // action bits stay.
    bits = (bits & ~kInputDirectionBits) | directionButtonBits(enemy.facing);
}
