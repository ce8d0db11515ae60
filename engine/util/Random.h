// The game's only source of randomness: a Mersenne Twister (MT19937, the
// 2002 reference with seeding by array). Worlds are a pure function of their
// seed, so the sequence must match the reference bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class Random {
public:
    Random() = default;

    // init_genrand.
    void seed(uint32_t seed);
    // init_by_array. An empty key seeds as the key {0} would.
    void seedByArray(std::span<const uint32_t> key);

    // genrand_int32; a generator never seeded first seeds itself with 5489.
    uint32_t next();
    // The next value over 4294967295 (so both 0 and 1 can occur), times scale.
    float nextFloat(float scale);
    // (nextFloat(1) - 0.5) x scale: a value in [-scale/2, scale/2].
    float nextSigned(float scale);
    bool nextBool();
    // next() mod n; 0 without drawing when n is 0.
    uint32_t nextInt(uint32_t n);

    // The mapping nextFloat applies to one drawn value, before the scale.
    static float unitFloat(uint32_t value);

private:
    static constexpr int32_t kStateSize = 624;
    static constexpr int32_t kNeverSeeded = kStateSize + 1;

    void regenerate();

    std::array<uint32_t, kStateSize> state_{};
    int32_t index_ = kNeverSeeded;
};

// A seed mixed from the millisecond tick count and the given value.
uint32_t makeRandomSeed(uint32_t value);
