/*
 * Answers questions about a facing from tables of nine entries: the eight directions clockwise
 * from up, then one for none. Look-ups go through slot, which sends any value from 8 up to that
 * last entry, so a stray facing cannot read outside a table.
 */
#include "characters/action/DirectionTables.h"

#include "engine/graphics/QuadGeometry.h"

namespace {

constexpr uint32_t kDirections = 8;

// A diagonal is its two straight masks combined: 0x2400 is 0x2000 | 0x400.
constexpr std::array<uint32_t, kDirections + 1> kButtonBits = {
    0x400, 0x2400, 0x2000, 0x2800, 0x800, 0x1800, 0x1000, 0x1400, 0};
// Each direction's entry is its compass yaw less 90, so up-left is 315 - 90 = 225.
constexpr std::array<float, kDirections + 1> kFacingYaw = {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f,
                                                           135.0f, 180.0f, 225.0f, 0.0f};
constexpr std::array<float, kDirections + 1> kCompassYaw = {0.0f,   45.0f,  90.0f,  135.0f, 180.0f,
                                                            225.0f, 270.0f, 315.0f, 0.0f};

uint32_t slot(Direction8 direction)
{
    const auto i = static_cast<uint32_t>(direction);
    return i < kDirections ? i : kDirections;
}

}  // namespace

uint32_t directionButtonBits(Direction8 direction)
{
    return kButtonBits[slot(direction)];
}

float facingYaw(Direction8 direction)
{
    return kFacingYaw[slot(direction)];
}

float directionYaw(Direction8 direction)
{
    return kCompassYaw[slot(direction)];
}

std::array<Direction8, 2> neighbourDirections(Direction8 direction)
{
    const uint32_t i = slot(direction);
    if (i == kDirections) {
        return {Direction8::None, Direction8::None};
    }
    // Adding 7 steps back one place modulo 8: up (0) gives 7, up-left, and 1, up-right.
    return {static_cast<Direction8>((i + kDirections - 1) % kDirections),
            static_cast<Direction8>((i + 1) % kDirections)};
}

Vector3 turnByFacing(const Vector3& v, Direction8 facing)
{
    const uint32_t i = slot(facing);
    // Both cases have yaw 0, and returning here also skips the z flip below.
    if (i == static_cast<uint32_t>(Direction8::Right) || i == kDirections) {
        return v;
    }
    Vector3 turned{0.0f, 0.0f, 0.0f};
    rotateVector3(turned, v, kFacingYaw[i]);
    // The rotation turns the other way on the ground plane (z points down).
    turned.z = -turned.z;
    return turned;
}
