// A character's counters: HP, MP and experience, each unsigned 32-bit. A
// loss stops at 0, a gain stops at 4294967295, and the maxima are high-water
// marks: a gain past one raises it, nothing lowers it.
#pragma once

#include <cstdint>

class CharacterStatus {
public:
    CharacterStatus() = default;
    CharacterStatus(const CharacterStatus&) = default;
    CharacterStatus& operator=(const CharacterStatus&) = default;
    virtual ~CharacterStatus() = default;

    // Signed and 64-bit, so a loss of 2^31 or more still hurts.
    void addHp(int64_t amount) { saturatingAdd(hp, hpMax, amount); }
    void addMp(int64_t amount) { saturatingAdd(mp, mpMax, amount); }

    // The counter moved by the amount within 0 .. 4294967295; a result above
    // the maximum raises the maximum to it.
    static void saturatingAdd(uint32_t& counter, uint32_t& maximum, int64_t amount);

    uint32_t hp = 0;
    uint32_t hpMax = 0;
    uint32_t mp = 0;
    uint32_t mpMax = 0;
    uint32_t experience = 0;
};
