/*
 * Looks up one animation step by checking entry and step, then letting the entry hand out the
 * frame its sequence names.
 */
#include "world/tables/AnimatedRow.h"

bool AnimatedRow::getFrame(uint32_t entry, uint32_t step, const float** rect, const float** offset,
                           float* slot) const
{
    if (entry >= entryCount || !entries) {
        return true;
    }
    const AnimationEntry& image = entries[entry];
    // isEmpty also covers a null sequence, which is read below.
    if (image.isEmpty() || step >= image.seqLen) {
        return true;
    }
    // The reader keeps every sequence number below frameCount.
    image.giveFrame(image.sequence[step], rect, offset, slot);
    return false;
}
