// One row of item.txt: what every item of one ItemId shares.
#pragma once

#include "world/tables/AnimatedRow.h"

#include <cstdint>
#include <string>

struct ItemRow : AnimatedRow {
    uint32_t index = 0;
    std::string name;
    float spriteScale = 1.0f;
    float shadowOffset = 0.0f;
    // In the order of the block row's.
    float hitBox[6] = {};
    // Resting items closer than this push each other apart, this strongly.
    float separationRadius = 0.0f;
    float pushFactor = 0.0f;
    bool useOnPickUp = false;
    bool usable = false;
    int32_t hpRecovery = 0;
    int32_t mpRecovery = 0;
    uint32_t expGain = 0;
    bool stackable = false;
    // 1 when the item does not stack, whatever the file says.
    uint32_t stackLimit = 1;
};
