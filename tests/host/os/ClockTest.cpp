/*
 * Checks that the system clock counts nanoseconds without going back, and that a fake clock can
 * take its place and be removed again.
 */
#include "host/os/FakeClock.h"
#include "host/os/SystemClock.h"

#include <gtest/gtest.h>

TEST(Clock, SystemCounterIsMonotonicNanoseconds)
{
    host::SystemClock clock;
    int64_t frequency = 0, a = 0, b = 0;
    ASSERT_TRUE(clock.performanceFrequency(frequency));
    EXPECT_EQ(frequency, 1000000000);
    ASSERT_TRUE(clock.performanceCounter(a));
    ASSERT_TRUE(clock.performanceCounter(b));
    EXPECT_LE(a, b);
}

TEST(Clock, InstalledClockReplacesTheSystemOneUntilRemoved)
{
    host::FakeClock fake;
    fake.setTicks(0xFFFFFFF0u);
    host::Clock::install(&fake);
    EXPECT_EQ(host::Clock::current().tickCount(), 0xFFFFFFF0u);
    fake.advanceTicks(0x20);  // wraps like the 32-bit tick count
    EXPECT_EQ(host::Clock::current().tickCount(), 0x10u);
    // The fake is a local object, so it must be uninstalled before the test returns.
    host::Clock::install(nullptr);
    EXPECT_NE(&host::Clock::current(), &fake);
}
