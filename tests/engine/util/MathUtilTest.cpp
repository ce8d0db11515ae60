/*
 * Pins the angle constants, sinCos, the angle wrap and the rounding helper to exact float results
 * where possible. Rounding is checked twice: against a table of hand-picked values, then bit for
 * bit against std::round over a wide sweep of inputs.
 */
#include "engine/util/MathUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

TEST(MathUtil, ConversionFactorsAndTheDiagonalScale)
{
    EXPECT_EQ(kDegreesToRadians, 0.017453292f);
    EXPECT_EQ(kRadiansToDegrees, 57.295776f);
    EXPECT_EQ(invSqrt2, 1.0f / std::sqrt(2.0f));
    EXPECT_EQ(invSqrt2, 0.70710677f);

    float sine = 0.0f;
    float cosine = 0.0f;
    sinCos(90.0f * kDegreesToRadians, sine, cosine);
    EXPECT_EQ(sine, 1.0f);
    // The float nearest to a quarter turn is not exactly pi / 2, so the cosine is a tiny nonzero
    // number and needs a tolerance.
    EXPECT_NEAR(cosine, 0.0f, 1e-7f);
    sinCos(0.0f, sine, cosine);
    EXPECT_EQ(sine, 0.0f);
    EXPECT_EQ(cosine, 1.0f);
}

TEST(MathUtil, ModFloatWrapsNegativeAnglesUpward)
{
    struct Case {
        float angle, expected;
    };
    // The result can be 360 itself: -360 comes back as 360 although 720 gives 0. Code that uses
    // the result as an index has to allow for that.
    const Case cases[] = {
        {0, 0}, {45, 45}, {370, 10}, {720, 0}, {-90, 270}, {-450, 270}, {-360, 360}, {359.5f, 359.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modFloat(c.angle), c.expected) << c.angle;
    }
}

TEST(MathUtil, RoundHalfAwayFromZero)
{
    struct Case {
        float x, expected;
    };
    const Case cases[] = {
        {2.5f, 3}, {-2.5f, -3}, {1.5f, 2}, {-1.5f, -2}, {0.4f, 0}, {-0.6f, -1}, {10.4f, 10}, {20.5f, 21},
        {0.49999997f, 0},          // floor(x + 0.5) would give 1: the sum rounds up
        {8388609.0f, 8388609.0f},  // and here it would give the even neighbour
        {-8388609.0f, -8388609.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfAway(c.x), c.expected) << c.x;
    }
}

// Bit for bit std::round, signs of zero and the edges of the exact range included.
TEST(MathUtil, RoundHalfAwayIsStdRoundForEveryKindOfFloat)
{
    // From 8388608 (2^23) upward a float has no fraction bits, so such values must come back
    // unchanged; 8388607.5 is the last one with a half to round.
    const float edges[] = {0.0f, -0.0f, 0.5f, -0.5f, 0.49999997f, -0.49999997f, 1e-45f, -1e-45f,
                           8388607.5f, -8388607.5f, 8388608.0f, 8388607.0f, 4194303.5f, 16777217.0f,
                           2147483648.0f, -2147483648.0f, 3e38f, -3e38f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    // Compares bits because == would take -0 and +0 as equal. NaN is tested separately, since its
    // bit pattern may differ.
    auto same = [](float x) {
        return std::bit_cast<uint32_t>(roundHalfAway(x)) == std::bit_cast<uint32_t>(std::round(x));
    };
    for (float x : edges) {
        EXPECT_TRUE(same(x)) << x;
    }
    EXPECT_TRUE(std::isnan(roundHalfAway(std::numeric_limits<float>::quiet_NaN())));

    // Random bit patterns, then a walk over -2^24..2^24 (quarters near zero)
    // with each point's two neighbouring floats.
    uint32_t seed = 1;
    // Shared by both loops, so a broken helper reports at most a few failures rather than
    // millions.
    int wrong = 0;
    for (int i = 0; i < 2000000 && wrong < 5; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = std::bit_cast<float>(seed);
        if (!std::isnan(x) && !same(x)) {
            ADD_FAILURE() << x;
            ++wrong;
        }
    }
    // The step grows with the distance from zero, from 0.25 at 0 to 0.5 at 64 and about 65536 at
    // the ends, which keeps the walk short.
    for (float base = -16777216.0f; base <= 16777216.0f && wrong < 5; base += 0.25f * (1.0f + std::fabs(base) / 64.0f)) {
        for (float x : {base, std::nextafter(base, -1e30f), std::nextafter(base, 1e30f)}) {
            if (!same(x)) {
                ADD_FAILURE() << x;
                ++wrong;
            }
        }
    }
}
