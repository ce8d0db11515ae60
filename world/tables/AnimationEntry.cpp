/*
 * Hands out pointers into the entry's own arrays, so they are valid only while the entry keeps
 * those arrays.
 */
#include "world/tables/AnimationEntry.h"

void AnimationEntry::giveFrame(uint32_t frame, const float** rect, const float** offset, float* slot) const
{
    if (rect != nullptr) {
        *rect = rects[frame];
    }
    if (offset != nullptr) {
        *offset = offsets[frame];
    }
    if (slot != nullptr) {
        *slot = imageSlot;
    }
}
