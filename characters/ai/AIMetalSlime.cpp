/*
 * Presses random buttons, but near the player some frames get a heading away from it.
 */
#include "characters/ai/AIMetalSlime.h"

#include "engine/util/Random.h"

void AIMetalSlime::decide(Enemy& enemy, uint32_t& bits) const
{
    bits = randomBits();
    Vector3 d{};
    if (!towardPlayer(enemy, d)) {
        return;
    }
    Random* random = worldRandom();
    // Draws 51 to 99 flee, 49 in 100.
    if (distanceSquared(d) < kFleeReachSquared && random && random->nextInt(100) > kFleeAbove) {
        steer(enemy, bits, yawOfVector3(d) + 180.0f);
    }
}
