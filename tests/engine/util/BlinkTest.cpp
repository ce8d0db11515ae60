/*
 * Steps a blink one update at a time and compares the alpha after each step exactly, which works
 * because quarters and eighths are exact in a float. The long flag must be set before reset(),
 * which takes the starting count from it. Updates move the alpha only once setActive(true) has
 * been called.
 */
#include "engine/util/Blink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> run(Blink& blink, int updates)
{
    std::vector<float> alphas;
    for (int i = 0; i < updates; ++i) {
        blink.update();
        alphas.push_back(blink.alpha());
    }
    return alphas;
}

} // namespace

TEST(Blink, OneShotRisesForOnePeriodThenFallsAndStops)
{
    Blink blink(4, 1.0f);
    blink.setOneShot(true);
    blink.reset();
    blink.setActive(true);
    // The first update shows count 0, so a period of 4 needs nine updates: counts 0 to 4 rise, 5
    // to 8 fall, and the blink switches itself off at twice the period.
    EXPECT_EQ(run(blink, 9), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
    EXPECT_FALSE(blink.isActive());
    EXPECT_EQ(blink.count(), 8u);

    run(blink, 3);
    EXPECT_EQ(blink.alpha(), 0.0f);
    EXPECT_EQ(blink.count(), 8u);
}

TEST(Blink, LongOneShotDipsFromOneAndReturns)
{
    Blink blink(4, 0.5f);
    blink.setOneShot(true);
    blink.setLong(true);
    blink.reset();
    // The long flag starts the count one period in, at full alpha, so this one-shot ends at 12
    // instead of 8.
    EXPECT_EQ(blink.count(), 4u);
    blink.setActive(true);
    const std::vector<float> alphas = run(blink, 9);
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.875f, 0.75f, 0.625f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
    EXPECT_FALSE(blink.isActive());
    EXPECT_EQ(blink.count(), 12u);
}

TEST(Blink, ContinuousRisesOnceThenSwingsWithTwiceThePeriod)
{
    Blink blink(4, 0.5f);
    blink.setActive(true);
    // 21 updates are 5 for the rise and two swings of 8. The depth of 0.5 limits the swing only;
    // the rise still starts at 0.
    const std::vector<float> alphas = run(blink, 21);
    const std::vector<float> rise{0, 0.25f, 0.5f, 0.75f, 1};
    EXPECT_EQ(std::vector<float>(alphas.begin(), alphas.begin() + 5), rise);
    const std::vector<float> swing{0.875f, 0.75f, 0.625f, 0.5f, 0.625f, 0.75f, 0.875f, 1};
    EXPECT_EQ(std::vector<float>(alphas.begin() + 5, alphas.begin() + 13), swing);
    EXPECT_EQ(std::vector<float>(alphas.begin() + 13, alphas.begin() + 21), swing);
    EXPECT_TRUE(blink.isActive());

    // Reset with the long flag resumes at full alpha, skipping the rise.
    blink.setLong(true);
    blink.reset();
    EXPECT_EQ(run(blink, 2), (std::vector<float>{1, 0.875f}));
}

TEST(Blink, InactiveBlinkHoldsItsAlpha)
{
    Blink blink(4, 1.0f);
    blink.setAlpha(0.3f);
    run(blink, 5);
    EXPECT_EQ(blink.alpha(), 0.3f);
    EXPECT_EQ(blink.count(), 0u);
}

TEST(Blink, ZeroPeriodShowsFullAlphaWithoutDividing)
{
    Blink continuous(0, 0.5f);
    continuous.setActive(true);
    EXPECT_EQ(run(continuous, 3), (std::vector<float>{1, 1, 1}));
    EXPECT_TRUE(continuous.isActive());

    Blink oneShot(0, 1.0f);
    oneShot.setOneShot(true);
    oneShot.setActive(true);
    // With no period to run through, a one-shot is finished after a single update.
    oneShot.update();
    EXPECT_EQ(oneShot.alpha(), 1.0f);
    EXPECT_FALSE(oneShot.isActive());
}
