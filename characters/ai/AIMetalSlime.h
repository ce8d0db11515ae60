// The MetalSlime's brain: random buttons every frame, and within 50 units of
// the player it runs straight away on about half the frames. It has no jump
// rule: the MetalSlime's Neutral never jumps.
#pragma once

#include "characters/ai/AI.h"

class AIMetalSlime final : public AI {
public:
    // Closer than 50 units (squared) it may flee.
    static constexpr float kFleeReachSquared = 2500.0f;
    // A draw of 100 above this flees.
    static constexpr uint32_t kFleeAbove = 50;

    void decide(Enemy& enemy, uint32_t& bits) const override;
};
