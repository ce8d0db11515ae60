/*
 * Checks the two ways to get a direction: from an angle in degrees, counted clockwise from up, and
 * from a mask of held buttons. Both tests walk a table of inputs and expected results, with rows
 * on either side of the rounding edges.
 */
#include "engine/util/Direction8.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Direction8, FromAngleRoundsToTheNearestOfEight)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float angle;
        Direction8 expected;
    };
    // Each direction owns the 45 degrees centred on it: 22.4 / 45 is just under 0.5 and stays Up,
    // while 22.5 / 45 is 0.5 and rounds on to UpRight. Angles outside one turn count as their
    // equivalent inside it, so -90 is 270 and 765 is 45. NaN and the infinities fall back to Up.
    const Case cases[] = {
        {0, Direction8::Up},
        {22.4f, Direction8::Up},
        {22.5f, Direction8::UpRight},
        {45, Direction8::UpRight},
        {90, Direction8::Right},
        {135, Direction8::DownRight},
        {180, Direction8::Down},
        {225, Direction8::DownLeft},
        {270, Direction8::Left},
        {315, Direction8::UpLeft},
        {337.4f, Direction8::UpLeft},
        {337.5f, Direction8::Up},  // 8 wraps to 0
        {350, Direction8::Up},
        {-90, Direction8::Left},
        {-360, Direction8::Up},
        {765, Direction8::UpRight},
        {std::numeric_limits<float>::quiet_NaN(), Direction8::Up},
        {inf, Direction8::Up},
        {-inf, Direction8::Up},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directionFromAngle(c.angle), c.expected) << c.angle;
    }
}

TEST(Direction8, FromInputBitsCancelsOppositeButtons)
{
    const uint32_t u = kInputUp, d = kInputDown, l = kInputLeft, r = kInputRight;
    struct Case {
        uint32_t bits;
        Direction8 expected;
    };
    // The two axes are settled separately. Up with down leaves no vertical part, so u | d | r is
    // plain Right, and None results only when neither axis has anything left.
    const Case cases[] = {
        {0, Direction8::None},
        {u, Direction8::Up},
        {u | r, Direction8::UpRight},
        {r, Direction8::Right},
        {d | r, Direction8::DownRight},
        {d, Direction8::Down},
        {d | l, Direction8::DownLeft},
        {l, Direction8::Left},
        {u | l, Direction8::UpLeft},
        {u | d, Direction8::None},
        {l | r, Direction8::None},
        {u | l | r, Direction8::Up},
        {u | d | r, Direction8::Right},
        {d | l | r, Direction8::Down},
        {u | d | l, Direction8::Left},
        {u | d | l | r, Direction8::None},
        {0x1Fu | 0xFFFFC000u | d, Direction8::Down},  // other buttons do not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directionFromInputBits(c.bits), c.expected) << std::hex << c.bits;
    }
}
