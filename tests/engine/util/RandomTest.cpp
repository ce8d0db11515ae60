/*
 * Checks the generator against published outputs and std::mt19937, then the helpers that turn a
 * draw into an integer, bool or float. Many tests give two generators the same seed and keep them
 * in step, so one supplies the raw draws that explain the other's results. The last test replaces
 * the global clock to make the seed function repeatable.
 */
#include "engine/util/Random.h"

#include "host/os/FakeClock.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

std::vector<uint32_t> draw(Random& random, size_t n)
{
    std::vector<uint32_t> values(n);
    for (uint32_t& v : values) {
        v = random.next();
    }
    return values;
}

} // namespace

TEST(Random, ReferenceValuesOfTheDefaultSeed)
{
    Random seeded;
    seeded.seed(5489);
    Random neverSeeded;
    EXPECT_EQ(seeded.next(), 3499211612u);
    EXPECT_EQ(neverSeeded.next(), 3499211612u);

    // One value is already drawn and this loop draws 9998 more, so the checks after it see the
    // 10000th.
    for (int i = 2; i < 10000; ++i) {
        seeded.next();
        neverSeeded.next();
    }
    EXPECT_EQ(seeded.next(), 4123659995u);
    EXPECT_EQ(neverSeeded.next(), 4123659995u);
}

TEST(Random, SeedMatchesTheStandardEngineAcrossRegenerations)
{
    // std::mt19937 is specified as init_genrand + genrand_int32; 2000 draws
    // cross three regenerations of the state.
    for (uint32_t seed : {0u, 1u, 19650218u, 0x80000000u, 0xFFFFFFFFu}) {
        Random random;
        random.seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) {
            // Stops at the first mismatch, because later draws would most likely differ too and
            // only repeat the failure.
            ASSERT_EQ(random.next(), reference()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Random, SeedByArrayReferenceValues)
{
    const std::array<uint32_t, 4> key{0x123, 0x234, 0x345, 0x456};
    Random random;
    random.seedByArray(key);
    EXPECT_EQ(draw(random, 5), (std::vector<uint32_t>{1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u}));

    // Reseeding replaces the whole state, whatever was drawn before.
    random.seed(7);
    // Moves the generator off its fresh state, so the check fails if seedByArray() leaves the read
    // position or old words behind.
    random.next();
    random.seedByArray(key);
    EXPECT_EQ(random.next(), 1067595299u);
}

TEST(Random, SeedByArrayHandlesKeysLongerThanTheStateAndEmptyKeys)
{
    std::vector<uint32_t> longKey(1000);
    for (size_t i = 0; i < longKey.size(); ++i) {
        // The cast keeps the low 32 bits. The multiplier is odd, so the 1000 words are all
        // different.
        longKey[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    Random a;
    a.seedByArray(longKey);
    Random b;
    b.seedByArray(longKey);
    // 700 draws go past the 624 words of one state, so the regenerated state is compared as well.
    EXPECT_EQ(draw(a, 700), draw(b, 700));

    // A key of 1000 words differs from its first 624: every word is used.
    Random truncated;
    truncated.seedByArray(std::span<const uint32_t>(longKey).first(624));
    Random full;
    full.seedByArray(longKey);
    EXPECT_NE(draw(truncated, 4), draw(full, 4));

    const std::array<uint32_t, 1> zero{0};
    Random empty;
    // An empty key is accepted and must leave a usable state, the same as the one-word key gives.
    empty.seedByArray({});
    Random zeroKey;
    zeroKey.seedByArray(zero);
    EXPECT_EQ(draw(empty, 4), draw(zeroKey, 4));
}

TEST(Random, NextIntOfZeroDrawsNothing)
{
    Random a;
    a.seed(42);
    Random b;
    b.seed(42);
    EXPECT_EQ(a.nextInt(0), 0u);
    // Equal values here prove that nextInt(0) used up no draw: otherwise a would be one value
    // ahead of b.
    EXPECT_EQ(a.next(), b.next());

    // Otherwise it is the drawn value modulo n.
    const uint32_t value = b.next();
    EXPECT_EQ(a.nextInt(1000), value % 1000);
    EXPECT_EQ(a.nextInt(1), 0u);
    EXPECT_EQ(a.nextBool(), (b.next() & 1u) == 1u);
}

TEST(Random, UnitFloatMapsBothEndsExactly)
{
    EXPECT_EQ(Random::unitFloat(0), 0.0f);
    EXPECT_EQ(Random::unitFloat(0xFFFFFFFFu), 1.0f);
    // Rounding to float reaches 1.0 a little before the last value.
    EXPECT_EQ(Random::unitFloat(0xFFFFFF80u), 1.0f);
    // The float just below 1.0 is 1 - 2^-24, so fractions within about 2^-25 of 1.0 round up to
    // it. That distance is 128 steps of the 32-bit range, which puts the edge between this input
    // and the one above.
    EXPECT_EQ(Random::unitFloat(0xFFFFFF7Eu), 0.99999994f);
    EXPECT_EQ(Random::unitFloat(0x80000000u), 0.5f);
}

TEST(Random, NextFloatCanReturnExactlyTheScale)
{
    // Seed 14784396 opens with 0xFFFFFFEF, which rounds to 1.0f.
    Random probe;
    probe.seed(14784396);
    // The expectations below mean nothing unless the seed really opens with this value, so the
    // test ends here if it does not.
    ASSERT_EQ(probe.next(), 0xFFFFFFEFu);

    Random random;
    random.seed(14784396);
    EXPECT_EQ(random.nextFloat(1.0f), 1.0f);
    // Each call consumes a draw, so the generator is seeded again to meet the same first value.
    // The upper bound is therefore inclusive: code that scales to an array size must handle a
    // result equal to that size.
    random.seed(14784396);
    EXPECT_EQ(random.nextFloat(360.0f), 360.0f);
    random.seed(14784396);
    EXPECT_EQ(random.nextSigned(2.0f), 1.0f);
}

TEST(Random, FloatsScaleTheDrawnValue)
{
    Random values;
    values.seed(99);
    Random floats;
    floats.seed(99);
    for (int i = 0; i < 200; ++i) {
        const float unit = Random::unitFloat(values.next());
        ASSERT_EQ(floats.nextFloat(30.0f), unit * 30.0f);
        // nextSigned() takes the full width, not the largest magnitude: 4 gives -2 to 2. Exact
        // equality also depends on subtracting 0.5 before scaling.
        const float centred = (Random::unitFloat(values.next()) - 0.5f) * 4.0f;
        const float signedValue = floats.nextSigned(4.0f);
        ASSERT_EQ(signedValue, centred);
        ASSERT_GE(signedValue, -2.0f);
        ASSERT_LE(signedValue, 2.0f);
    }
}

TEST(Random, MakeRandomSeedMixesTheTickCountIn)
{
    host::FakeClock clock;
    // makeRandomSeed() reads its ticks through this global clock, so the test decides the tick
    // count.
    host::Clock::install(&clock);

    clock.setTicks(123456);
    const uint32_t first = makeRandomSeed(1700000000u);
    EXPECT_EQ(makeRandomSeed(1700000000u), first);  // a function of ticks and value
    EXPECT_NE(makeRandomSeed(1700000001u), first);
    clock.advanceTicks(1);
    EXPECT_NE(makeRandomSeed(1700000000u), first);

    // The steps: seed with t | value, one bit picks the key order, reseed
    // by that key, draw once.
    for (uint32_t ticks : {0u, 5u, 77u, 0xFFFFFFFFu}) {
        clock.setTicks(ticks);
        const uint32_t value = 0x0F0F0000u;
        Random order;
        order.seed(ticks | value);
        const bool swapped = order.nextBool();
        // The order matters because seedByArray() gives different states for the same words in a
        // different order.
        const std::array<uint32_t, 2> key = swapped ? std::array<uint32_t, 2>{value, ticks}
                                                    : std::array<uint32_t, 2>{ticks, value};
        Random expected;
        expected.seedByArray(key);
        EXPECT_EQ(makeRandomSeed(value), expected.next()) << "ticks " << ticks;
    }

    // The installed clock is a local, so the global pointer has to be cleared before it goes out
    // of scope.
    host::Clock::install(nullptr);
}
