// The brain of Slime and RedSlime: random buttons every frame, no jumping
// from afar, and inside 300 units it walks straight at the player.
#pragma once

#include "characters/ai/AI.h"

class AISlime final : public AI {
public:
    // Farther than 192 units (squared) the jump bit is dropped.
    static constexpr float kJumpReachSquared = 36864.0f;
    // Closer than 300 units (squared) it steers toward the player.
    static constexpr float kChaseReachSquared = 90000.0f;

    void decide(Enemy& enemy, uint32_t& bits) const override;
};
