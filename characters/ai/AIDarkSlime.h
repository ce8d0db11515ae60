// The DarkSlime's brain: the Slime's, but inside 300 units it turns toward
// the player only in 89 frames of 100, so it lurches rather than homes.
#pragma once

#include "characters/ai/AI.h"

class AIDarkSlime final : public AI {
public:
    // A draw of 100 above this steers.
    static constexpr uint32_t kSteerAbove = 10;

    void decide(Enemy& enemy, uint32_t& bits) const override;
};
