/*
 * Moves one counter by a signed amount in 64-bit arithmetic and lets a gain lift its maximum.
 */
#include "characters/CharacterStatus.h"

#include <algorithm>
#include <limits>

void CharacterStatus::saturatingAdd(uint32_t& counter, uint32_t& maximum, int64_t amount)
{
    constexpr int64_t kTop = std::numeric_limits<uint32_t>::max();
    // Clamped first, so the sum below cannot overflow.
    const int64_t step = std::clamp<int64_t>(amount, -kTop, kTop);
    counter = static_cast<uint32_t>(std::clamp<int64_t>(static_cast<int64_t>(counter) + step, 0, kTop));
    // At 4294967290 a gain of 10 stops at 4294967295 and takes the maximum there.
    if (amount > 0 && counter > maximum) {
        maximum = counter;
    }
}
