/*
 * Checks a counter that callers compare with a limit by subtracting a stored mark, and that stops
 * at its maximum.
 */
#include "engine/util/LimitTimer.h"

#include <gtest/gtest.h>

TEST(LimitTimer, SaturatesAndResetsAllThreeFields)
{
    LimitTimer timer;
    timer.advance();
    timer.advance();
    EXPECT_EQ(timer.count(), 2u);

    timer.setMark(timer.count());
    timer.setLimit(300);
    // The mark is 2, so 299 advances give 301 - 2 = 299, one short of the limit.
    for (int i = 0; i < 299; ++i) {
        timer.advance();
    }
    EXPECT_LT(timer.count() - timer.mark(), timer.limit());
    timer.advance();
    EXPECT_EQ(timer.count() - timer.mark(), timer.limit());

    timer.setCount(0xFFFFFFFEu);
    timer.advance();
    timer.advance();
    EXPECT_EQ(timer.count(), 0xFFFFFFFFu);

    timer.reset();
    EXPECT_EQ(timer.count(), 0u);
    EXPECT_EQ(timer.mark(), 0u);
    EXPECT_EQ(timer.limit(), 0u);
}
