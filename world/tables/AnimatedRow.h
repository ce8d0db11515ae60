// The images of a block or item row, and the frame look-up both kinds share.
#pragma once

#include "world/tables/AnimationEntry.h"

#include <cstdint>
#include <memory>

struct AnimatedRow {
    uint32_t entryCount = 0;
    std::unique_ptr<AnimationEntry[]> entries;

    // Step `step` of entry `entry`: its rectangle (4 floats), its offset
    // (2 floats) and the image's slice. True (failure) when the entry does
    // not exist or is empty, or the step is past its sequence. Null out
    // arguments are skipped.
    bool getFrame(uint32_t entry, uint32_t step, const float** rect, const float** offset, float* slot) const;
};
