/*
 * Runs fades update by update and records the value after each one. A fade holds its initial value
 * until start(), then moves linearly to its end value and stays there.
 */
#include "engine/util/Fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> run(Fade& fade, int updates)
{
    std::vector<float> values;
    for (int i = 0; i < updates; ++i) {
        fade.update();
        values.push_back(fade.value());
    }
    return values;
}

} // namespace

TEST(Fade, RisingFadeReachesExactlyOneOnItsThirtyFirstUpdate)
{
    Fade fade(Fade::kRising, 30);
    EXPECT_EQ(fade.value(), 0.0f);
    run(fade, 5);
    EXPECT_EQ(fade.value(), 0.0f) << "moves only once started";

    fade.start();
    // The first update after start() still shows the initial value, so index i holds i / 30: index
    // 15 is one half and index 30, the thirty-first update, is the first to reach 1.
    const std::vector<float> values = run(fade, 40);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[15], 0.5f);
    EXPECT_LT(values[29], 1.0f);
    EXPECT_EQ(values[30], 1.0f);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]) << i;
        if (i >= 30) {
            EXPECT_EQ(values[i], 1.0f) << i;
        }
    }
}

TEST(Fade, AnyOtherTypeFallsFromOneToZero)
{
    // Only kRising selects the rising curve; unknown types such as 7 and -1 behave like kFalling
    // instead of being rejected.
    for (int32_t type : {Fade::kFalling, 7, -1}) {
        Fade fade(type, 30);
        EXPECT_EQ(fade.value(), 1.0f);
        fade.start();
        const std::vector<float> values = run(fade, 35);
        EXPECT_EQ(values[0], 1.0f) << type;
        EXPECT_EQ(values[15], 0.5f) << type;
        EXPECT_EQ(values[30], 0.0f) << type;
        EXPECT_EQ(values[34], 0.0f) << type;
    }
}

TEST(Fade, ZeroDurationJumpsToItsEndValue)
{
    Fade rising(Fade::kRising, 0);
    rising.start();
    // A duration of 0 must not lead to 0 / 0, so the first update already gives the end value.
    rising.update();
    EXPECT_EQ(rising.value(), 1.0f);
    rising.update();
    EXPECT_EQ(rising.value(), 1.0f);

    Fade falling(Fade::kFalling, 0);
    falling.start();
    falling.update();
    EXPECT_EQ(falling.value(), 0.0f);
    EXPECT_FALSE(std::isnan(falling.value()));
}
