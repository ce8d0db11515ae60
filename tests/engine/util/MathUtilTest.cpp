#include "engine/util/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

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
