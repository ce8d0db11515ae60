// The strongest blow a character took this frame, written by onAttacked and
// read by the next step of its action; cleared after each step.
#pragma once

#include "engine/util/Vector3.h"

#include <cstdint>

struct HitRecord {
    uint8_t unblockable = 0;  // an unblockable blow landed this frame
    uint32_t damage = 0;      // the largest of the frame
    Vector3 knockBack{0.0f, 0.0f, 0.0f};
    uint32_t hitStun = 0;  // not 0: a hit is pending
};
