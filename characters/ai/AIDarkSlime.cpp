/*
 * Starts from random buttons, drops the jump when the player is far and, when near, usually
 * replaces the directions with a heading toward the player.
 */
#include "characters/ai/AIDarkSlime.h"

#include "characters/action/InputBits.h"
#include "characters/ai/AISlime.h"
#include "engine/util/Random.h"

void AIDarkSlime::decide(Enemy& enemy, uint32_t& bits) const
{
    bits = randomBits();
    Vector3 d{};
    if (!towardPlayer(enemy, d)) {
        return;
    }
    const float q = distanceSquared(d);
    if (q > AISlime::kJumpReachSquared) {
        bits &= ~kInputJump;
    }
    // The steering draw is made only inside the chase reach.
    Random* random = worldRandom();
    // On a draw of 0 to 10 the random directions stay.
    if (q < AISlime::kChaseReachSquared && random && random->nextInt(100) > kSteerAbove) {
        steer(enemy, bits, yawOfVector3(d));
    }
}
