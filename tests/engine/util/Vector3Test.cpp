#include "engine/util/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectEq(const Vector3& actual, const Vector3& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

} // namespace

TEST(Vector3, ComponentArithmeticAllowsTheOutputToBeAnInput)
{
    const Vector3 a{1, 2, 3};
    const Vector3 b{10, -20, 0.5f};
    Vector3 out{};
    addVector3(out, a, b);
    expectEq(out, {11, -18, 3.5f});
    subtractVector3(out, a, b);
    expectEq(out, {-9, 22, 2.5f});
    scaleVector3(out, a, -2);
    expectEq(out, {-2, -4, -6});

    Vector3 v{1, 2, 3};
    addVector3(v, v, v);
    expectEq(v, {2, 4, 6});
    subtractVector3(v, b, v);
    expectEq(v, {8, -24, -5.5f});
    scaleVector3(v, v, 0.5f);
    expectEq(v, {4, -12, -2.75f});

    // 0 - v: a zero component stays +0 rather than becoming -0.
    negateVector3(v, Vector3{0, -1, 2});
    expectEq(v, {0, 1, -2});
    EXPECT_FALSE(std::signbit(v.x));

    setVector3(v, 7, 8, 9);
    expectEq(v, {7, 8, 9});
    zeroVector3(v);
    expectEq(v, {0, 0, 0});

    float pair[2] = {3, -4};
    scaleVector2(pair, pair, 1.5f);
    EXPECT_EQ(pair[0], 4.5f);
    EXPECT_EQ(pair[1], -6.0f);
}

TEST(Vector3, LengthsFillEveryComponent)
{
    Vector3 out{};
    lengthVector3(out, Vector3{2, 3, 6});
    expectEq(out, {7, 7, 7});
    lengthSquaredVector3(out, Vector3{2, 3, 6});
    expectEq(out, {49, 49, 49});
    sqrtVector3(out, Vector3{4, 9, 0.25f});
    expectEq(out, {2, 3, 0.5f});
}

TEST(Vector3, NormalizeOfZeroAndOfInfiniteVectors)
{
    Vector3 out{};
    normalizeVector3(out, Vector3{3, 0, -4});
    expectNear(out, {0.6f, 0, -0.8f});

    normalizeVector3(out, Vector3{0, 0, 0});
    expectEq(out, {0, 0, 0});

    const float inf = std::numeric_limits<float>::infinity();
    normalizeVector3(out, Vector3{inf, 1, 0});
    EXPECT_TRUE(std::isnan(out.x));
    EXPECT_TRUE(std::isnan(out.y));
    EXPECT_TRUE(std::isnan(out.z));
}

TEST(Vector3, DirectionFromAnglesFollowsTheScreenCompass)
{
    const float d = 0.70710677f;
    struct Case {
        float pitch, yaw;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0, -1}},    // yaw 0: up the screen
        {0, 90, {1, 0, 0}},    // right
        {0, 180, {0, 0, 1}},   // down the screen
        {0, 270, {-1, 0, 0}},  // left
        {0, 45, {d, 0, -d}},
        {90, 0, {0, -1, 0}},   // positive pitch points down
        {-45, 90, {d, d, 0}},  // up and to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
        expectNear(directionFromAngles(c.pitch, c.yaw), c.expected);
    }
}

TEST(Vector3, YawAndPitchOfVectors)
{
    struct Case {
        Vector3 v;
        float yaw, pitch;
    };
    const Case cases[] = {
        {{1, 0, 0}, 90, 0},
        {{0, 0, 1}, 180, 0},
        {{0, 0, -1}, 0, 0},
        {{-1, 0, 0}, 270, 0},
        {{1, 0, -1}, 45, 0},
        {{0, -1, -1}, 0, 45},   // going down and up the screen
        {{0, 1, 0}, 180, 270},     // straight up: pitch -90, wrapped; yaw atan2(0, -0)
        {{0, -3, 0}, 180, 90},     // straight down: a vertical vector is no zero vector
        {{0, 5, -0.0f}, 0, 270},   // with z = -0 the yaw is atan2(0, +0)
        {{0, 0, 0}, 0, 0},         // the zero vector alone has yaw 0
        {{0, 0, -0.0f}, 0, 0},     // and so has its negative zero
        {{-0.0f, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
        EXPECT_NEAR(yawOfVector3(c.v), c.yaw, 1e-4f);
        EXPECT_NEAR(pitchOfVector3(c.v), c.pitch, 1e-4f);
    }

    // A hair left of straight up: -tiny + 360 rounds to 360, which is 0.
    const float yaw = yawOfVector3(Vector3{-1e-7f, 0, -1});
    EXPECT_GE(yaw, 0.0f);
    EXPECT_LT(yaw, 360.0f);
}

TEST(Vector3, FrictionShortensOnlyTheGroundPart)
{
    struct Case {
        Vector3 v;
        float amount;
        Vector3 expected;
    };
    const Case cases[] = {
        {{3, 7, 4}, 1, {2.4f, 7, 3.2f}},   // length 5 -> 4 along (0.6, 0.8)
        {{-3, -2, 4}, 0.5f, {-2.7f, -2, 3.6f}},
        {{3, 7, 4}, 5, {0, 7, 0}},         // exactly used up
        {{3, 7, 4}, 10, {0, 7, 0}},        // never past zero
        {{0, 5, 0}, 1, {0, 5, 0}},         // nothing to shorten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z << " by " << c.amount);
        Vector3 v = c.v;
        applyFrictionVector3(v, c.amount);
        expectNear(v, c.expected);
        EXPECT_EQ(v.y, c.expected.y);
    }
}
