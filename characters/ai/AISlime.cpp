/*
 * Lays a jump limit and a chase over random buttons, both judged by squared distance.
 */
#include "characters/ai/AISlime.h"

#include "characters/action/InputBits.h"

void AISlime::decide(Enemy& enemy, uint32_t& bits) const
{
    bits = randomBits();
    Vector3 d{};
    if (!towardPlayer(enemy, d)) {
        return;
    }
    const float q = distanceSquared(d);
    if (q > kJumpReachSquared) {
        bits &= ~kInputJump;
    }
    // Between 192 and 300 units it chases without jumping.
    if (q < kChaseReachSquared) {
        steer(enemy, bits, yawOfVector3(d));
    }
}
