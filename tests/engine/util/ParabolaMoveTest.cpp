/*
 * Follows a move that slows down towards its target and checks its position after every step. The
 * first step() after start() or retarget() shows the start point, so a move of 8 frames takes nine
 * steps to arrive.
 */
#include "engine/util/ParabolaMove.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParabolaMove, ArrivesExactlyOnItsLastStepAndSlowsDown)
{
    ParabolaMove move;
    EXPECT_EQ(move.frames(), 8u);
    move.start(Vector3{0, 0, 0}, Vector3{80, -40, 8});
    // Both values point from the target back to the start: 2 * (0 - 80) / 8 = -20, and -20 / 8 =
    // -2.5.
    EXPECT_EQ(move.velocity().x, -20.0f);
    EXPECT_EQ(move.deceleration().x, -2.5f);

    float previousX = 0;
    // Lets the first real step pass the comparison; from there each step must be shorter than the
    // last: 18.75, 16.25, 13.75 and so on.
    float previousStep = INFINITY;
    for (int t = 0; t <= 8; ++t) {
        move.step();
        const float stepX = move.position().x - previousX;
        if (t > 0) {
            EXPECT_GT(stepX, 0.0f) << t;
            EXPECT_LT(stepX, previousStep) << t;
            previousStep = stepX;
        }
        previousX = move.position().x;
        if (t == 0) {
            EXPECT_EQ(move.position().x, 0.0f);
        }
        if (t == 4) {
            EXPECT_EQ(move.position().x, 60.0f) << "half the time, three quarters of the way";
        }
    }
    EXPECT_EQ(move.position().x, 80.0f);
    EXPECT_EQ(move.position().y, -40.0f);
    EXPECT_EQ(move.position().z, 8.0f);

    for (int i = 0; i < 5; ++i) {
        move.step();
    }
    EXPECT_EQ(move.position().x, 80.0f);
    EXPECT_EQ(move.position().y, -40.0f);
}

TEST(ParabolaMove, RetargetStartsFromWhereTheMoveIsNow)
{
    ParabolaMove move;
    move.start(Vector3{0, 0, 0}, Vector3{80, 0, 0});
    // Five steps show times 0 to 4, which leaves the move at 60 of 80.
    for (int i = 0; i < 5; ++i) {
        move.step();
    }
    ASSERT_EQ(move.position().x, 60.0f);

    move.retarget(Vector3{-20, 16, 0});
    EXPECT_EQ(move.startPoint().x, 60.0f);
    EXPECT_EQ(move.counter(), 0u);
    move.step();
    EXPECT_EQ(move.position().x, 60.0f) << "no jump on the retarget";
    for (int i = 0; i < 8; ++i) {
        move.step();
    }
    EXPECT_EQ(move.position().x, -20.0f);
    EXPECT_EQ(move.position().y, 16.0f);
}
