// The experience table: thresholds grown by repeated multiplication in
// double, the level of an amount, and the progress inside a level.
#include "world/tables/ExpTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ExpTableTest, ThresholdsFollowTheGrowingStep)
{
    const ExpTable table;
    struct Case {
        uint32_t i;
        uint32_t threshold;
    };
    // A power function or float steps drift from these within a few hundred
    // levels; the last one is the saturated counter, one above its sum.
    const Case cases[] = {
        {0, 0},           {1, 500},         {2, 1000},        {3, 1500},        {4, 2001},
        {5, 2502},        {10, 5016},       {100, 52233},     {1000, 807691},   {9997, 4291124619u},
        {9998, 4294967295u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.threshold(c.i), c.threshold) << "t[" << c.i << "]";
    }
}

TEST(ExpTableTest, LevelAndProgressOfAnAmount)
{
    const ExpTable table;
    struct Case {
        uint32_t experience;
        uint32_t level;
        uint32_t inside;
        uint32_t percent;
        uint32_t span;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 500},
        {499, 1, 499, 99, 500},
        {500, 2, 0, 0, 500},
        {750, 2, 250, 50, 500},
        {2001, 5, 0, 0, 501},
        {4294967294u, 9998, 4294967294u - 4291124619u, 99, 4294967295u - 4291124619u},
        {4294967295u, 9999, 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t level = 0;
        uint32_t inside = 1;
        uint32_t percent = 1;
        uint32_t span = 1;
        table.getProgress(c.experience, level, inside, percent, span);
        EXPECT_EQ(table.levelOf(c.experience), c.level) << c.experience;
        EXPECT_EQ(level, c.level) << c.experience;
        EXPECT_EQ(inside, c.inside) << c.experience;
        EXPECT_EQ(percent, c.percent) << c.experience;
        EXPECT_EQ(span, c.span) << c.experience;
    }
}

} // namespace
