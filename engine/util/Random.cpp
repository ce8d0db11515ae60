/*
 * Fills a state of 624 words from a seed or a key, then hands the words out one at a time,
 * rewriting the whole block when it runs out. All the drawing methods go through next(), so
 * adding, dropping or reordering a draw shifts every later value. makeRandomSeed() uses a
 * generator of its own and leaves other generators untouched.
 */
#include "engine/util/Random.h"

#include "host/os/Clock.h"

#include <algorithm>

namespace {

constexpr int32_t kM = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

// Joins the top bit of one word to the low 31 bits of the following one, shifts the result right,
// and mixes in the matrix constant when the bit shifted out was 1.
uint32_t twist(uint32_t current, uint32_t following, uint32_t far)
{
    const uint32_t y = (current & kUpperMask) | (following & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

} // namespace

void Random::seed(uint32_t seed)
{
    state_[0] = seed;
    for (int32_t i = 1; i < kStateSize; ++i) {
        const uint32_t previous = state_[i - 1];
        state_[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
    // Marks the block as used up, so the first next() regenerates before it returns anything.
    index_ = kStateSize;
}

void Random::seedByArray(std::span<const uint32_t> key)
{
    seed(19650218u);
    const size_t length = key.size();
    int32_t i = 1;
    size_t j = 0;
    // Takes the larger of the two lengths, so that a long key is read to its end and a short one
    // is repeated until the state is covered. i wraps to 1, not 0, because each step reads
    // state_[i - 1]; slot 0 therefore receives a copy of the last word first.
    for (size_t k = std::max(length, static_cast<size_t>(kStateSize)); k > 0; --k) {
        const uint32_t previous = state_[i - 1];
        const uint32_t word = length == 0 ? 0u : key[j];
        state_[i] = (state_[i] ^ ((previous ^ (previous >> 30)) * 1664525u)) + word + static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            state_[0] = state_[kStateSize - 1];
            i = 1;
        }
        if (j >= length) {
            j = 0;
        }
    }
    for (int32_t k = kStateSize - 1; k > 0; --k) {
        const uint32_t previous = state_[i - 1];
        state_[i] = (state_[i] ^ ((previous ^ (previous >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            state_[0] = state_[kStateSize - 1];
            i = 1;
        }
    }
    state_[0] = 0x80000000u;  // assures a non-zero initial state
}

void Random::regenerate()
{
    if (index_ == kNeverSeeded) {
        seed(5489u);
    }
    int32_t k = 0;
    // The block is rewritten in place, so order matters. Up to k = 226 the far word is still an
    // old one; from 227 on it is state_[k - 227], already renewed in this pass.
    for (; k < kStateSize - kM; ++k) {
        state_[k] = twist(state_[k], state_[k + 1], state_[k + kM]);
    }
    for (; k < kStateSize - 1; ++k) {
        state_[k] = twist(state_[k], state_[k + 1], state_[k + kM - kStateSize]);
    }
    state_[kStateSize - 1] = twist(state_[kStateSize - 1], state_[0], state_[kM - 1]);
    index_ = 0;
}

uint32_t Random::next()
{
    // Also true for kNeverSeeded, which is one past the size; regenerate() then does the default
    // seeding.
    if (index_ >= kStateSize) {
        regenerate();
    }
    uint32_t y = state_[index_++];
    // The tempering changes a copy only: state_ must keep the raw words for the next regeneration.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

float Random::unitFloat(uint32_t value)
{
    // The division is done in double because a float cannot hold every 32-bit value; the largest
    // values still round to 1.
    return static_cast<float>(static_cast<double>(value) / 4294967295.0);
}

float Random::nextFloat(float scale)
{
    return unitFloat(next()) * scale;
}

float Random::nextSigned(float scale)
{
    return (nextFloat(1.0f) - 0.5f) * scale;
}

bool Random::nextBool()
{
    return (next() & 1u) != 0;
}

uint32_t Random::nextInt(uint32_t n)
{
    if (n == 0) {
        return 0;
    }
    return next() % n;
}

uint32_t makeRandomSeed(uint32_t value)
{
    const uint32_t ticks = host::Clock::current().tickCount();
    Random mixer;
    mixer.seed(ticks | value);
    // This draw has to come before seedByArray(), which overwrites the state. Its low bit picks
    // the order of the two key words.
    const bool swapped = mixer.nextBool();
    const std::array<uint32_t, 2> key = swapped ? std::array<uint32_t, 2>{value, ticks}
                                                : std::array<uint32_t, 2>{ticks, value};
    mixer.seedByArray(key);
    return mixer.next();
}
