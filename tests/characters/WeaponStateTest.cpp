// The packed weapon record: its fixed layout, and vectors read and written
// at any byte position without running off the record.
#include "characters/WeaponState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WeaponStateTest, TheAimLiesUnalignedAtByteSevenAfterTheSixMagazines)
{
    // The record is filled only through its setters and then read as raw bytes, so the test fixes
    // the layout itself and not just that setter and getter agree. Magazine 3 gets 10 + 3 = 13 and
    // must lie in byte 3.
    WeaponState w;
    w.setCode(6);
    for (uint32_t b = 1; b <= 6; ++b) {
        w.setMagazine(b, static_cast<uint8_t>(10 + b));
    }
    w.setAim({32, -1.5f, 0.25f});
    EXPECT_EQ(w.bytes[0], 6);
    EXPECT_EQ(w.bytes[3], 13);
    float x = 0;
    // A float at byte 7 is not aligned, so it is copied out; reading it through a cast pointer
    // would be undefined.
    std::memcpy(&x, w.bytes.data() + 7, sizeof(x));
    EXPECT_EQ(x, 32.0f);
    const Vector3 aim = w.aim();
    EXPECT_EQ(aim.y, -1.5f);
    EXPECT_EQ(aim.z, 0.25f);
    // Three floats of four bytes fill bytes 7 to 18, so 19 is the first byte that must stay zero.
    for (uint32_t b = 19; b < WeaponState::kSize; ++b) {
        EXPECT_EQ(w.bytes[b], 0) << "reserved byte " << b;
    }
}

TEST(WeaponStateTest, VectorsFitFromByteZeroToTwentyAndNoFurther)
{
    WeaponState w;
    // A vector takes 12 bytes, so one that starts at 20 ends exactly at the record's 32.
    for (uint32_t b = 0; b <= 20; ++b) {
        EXPECT_TRUE(w.writeVector(b, {1, 2, static_cast<float>(b)})) << b;
        Vector3 v{};
        ASSERT_TRUE(w.readVector(b, v)) << b;
        EXPECT_EQ(v.z, static_cast<float>(b));
    }
    const WeaponState before = w;
    // 0xFFFFFFFF is here for overflow: adding 12 to it in 32 bits wraps to 11, which would pass a
    // plain check against the size.
    for (const uint32_t b : {21u, 31u, 32u, 0xFFFFFFFFu}) {
        Vector3 v{9, 9, 9};
        EXPECT_FALSE(w.readVector(b, v)) << b;
        EXPECT_EQ(v.x, 9.0f) << "nothing read at " << b;
        EXPECT_FALSE(w.writeVector(b, {7, 7, 7})) << b;
    }
    EXPECT_EQ(w.bytes, before.bytes);
}

TEST(WeaponStateTest, OnlyBytesOneToSixAreMagazines)
{
    WeaponState w;
    w.bytes[0] = 6;
    w.bytes[7] = 0x42;
    // Bytes 0 and 7 border the magazines and hold nonzero values, so a read or write that slips
    // past either end shows.
    for (const uint32_t b : {0u, 7u, 31u, 32u, 1000u}) {
        EXPECT_FALSE(WeaponState::isMagazineByte(b)) << b;
        EXPECT_EQ(w.magazine(b), 0u) << b;
        w.setMagazine(b, 99);
    }
    EXPECT_EQ(w.bytes[0], 6);
    EXPECT_EQ(w.bytes[7], 0x42);
    EXPECT_EQ(w.bytes[31], 0);
}

}  // namespace
