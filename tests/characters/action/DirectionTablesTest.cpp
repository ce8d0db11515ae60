// The four facing tables, read with any facing a character's memory may
// hold, and the turn that points a script's right-facing vector the way
// the character looks.
#include "characters/action/DirectionTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

struct FacingRow {
    uint32_t facing;
    uint32_t bits;
    float facingYaw;
    float compassYaw;
    std::array<uint32_t, 2> neighbours;
};

// Past 7 every table gives its none entry, however far past.
const FacingRow kFacings[] = {
    {0, 0x400, -90.0f, 0.0f, {7, 1}},     {1, 0x2400, -45.0f, 45.0f, {0, 2}}, {2, 0x2000, 0.0f, 90.0f, {1, 3}},
    {3, 0x2800, 45.0f, 135.0f, {2, 4}},   {4, 0x800, 90.0f, 180.0f, {3, 5}},  {5, 0x1800, 135.0f, 225.0f, {4, 6}},
    {6, 0x1000, 180.0f, 270.0f, {5, 7}},  {7, 0x1400, 225.0f, 315.0f, {6, 0}}, {8, 0, 0.0f, 0.0f, {8, 8}},
    {9, 0, 0.0f, 0.0f, {8, 8}},           {0xFFFFFFFF, 0, 0.0f, 0.0f, {8, 8}},
};

TEST(DirectionTablesTest, EveryFacingHasItsEntryAndAnyOtherTheNoneEntry)
{
    for (const FacingRow& row : kFacings) {
        SCOPED_TRACE(testing::Message() << "facing " << row.facing);
        const auto facing = static_cast<Direction8>(row.facing);
        EXPECT_EQ(directionButtonBits(facing), row.bits);
        EXPECT_EQ(facingYaw(facing), row.facingYaw);
        EXPECT_EQ(directionYaw(facing), row.compassYaw);
        const std::array<Direction8, 2> beside = neighbourDirections(facing);
        EXPECT_EQ(static_cast<uint32_t>(beside[0]), row.neighbours[0]);
        EXPECT_EQ(static_cast<uint32_t>(beside[1]), row.neighbours[1]);
    }
}

TEST(DirectionTablesTest, TheButtonsOfAFacingGiveThatFacingBack)
{
    for (uint32_t d = 0; d < 8; ++d) {
        const auto facing = static_cast<Direction8>(d);
        EXPECT_EQ(directionFromInputBits(directionButtonBits(facing)), facing) << "facing " << d;
    }
}

struct TurnCase {
    Direction8 facing;
    Vector3 in;
    Vector3 out;
};

// Authored for facing right: right and none leave it; the others point it
// the way the character looks.
const TurnCase kTurns[] = {
    {Direction8::Right, {10, 0, 5}, {10, 0, 5}},
    {Direction8::None, {10, 0, 5}, {10, 0, 5}},
    {static_cast<Direction8>(12), {10, 0, 5}, {10, 0, 5}},
    {Direction8::Left, {10, 0, 5}, {-10, 0, 5}},
    {Direction8::Down, {10, 0, 5}, {5, 0, 10}},
    {Direction8::Up, {10, 0, 5}, {-5, 0, -10}},
    {Direction8::DownRight, {10, 0, 0}, {7.0710678f, 0, 7.0710678f}},
    {Direction8::UpLeft, {10, 3, 0}, {-7.0710678f, 3, -7.0710678f}},
};

TEST(DirectionTablesTest, TurnByFacingPointsARightwardOffsetTheWayTheCharacterLooks)
{
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(testing::Message() << "facing " << static_cast<uint32_t>(c.facing));
        const Vector3 turned = turnByFacing(c.in, c.facing);
        EXPECT_NEAR(turned.x, c.out.x, 1e-4f);
        EXPECT_NEAR(turned.y, c.out.y, 1e-4f);
        EXPECT_NEAR(turned.z, c.out.z, 1e-4f);
    }
}

}  // namespace
