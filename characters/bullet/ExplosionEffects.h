// The flashes and smoke both explosions show, drawn from the world's
// generator in a fixed order so a seed always shows the same blast.
#pragma once

#include "engine/util/Vector3.h"

#include <cstdint>

// A burst of flashes: the first at the explosion, the others scattered up
// to 16 units around it; none moves.
struct FlashBurst {
    uint32_t count;
    Vector3 scale;
    Vector3 growth;  // per frame
    bool spins;      // a random turn of up to 2 degrees a frame either way
    uint32_t life;
    uint32_t fadeStart;
};

// Ten puffs: two rising from the centre (the second slowly and without
// friction), and eight pushed out along the ground every 45 degrees.
struct SmokeBurst {
    Vector3 centreScale;
    Vector3 ringScale;
    Vector3 growth;
    uint32_t centreLife;
    uint32_t centreFadeStart;
    uint32_t ringLife;
    uint32_t ringFadeStart;
};

void makeFlashes(const Vector3& at, const FlashBurst& burst);
void makeSmoke(const Vector3& at, const SmokeBurst& burst);
