// What an explosion deals: its two damage parts, the half-size of each of
// its nine boxes, and the knock-back speed and stun of the first arming.
#pragma once

#include <cstdint>

struct Blast {
    uint32_t damageA = 0;
    uint32_t damageB = 0;
    float size = 0.0f;
    float knockSpeed = 0.0f;
    uint32_t hitStun = 0;
};
