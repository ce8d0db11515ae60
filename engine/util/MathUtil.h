// Scalar helpers shared by every moving and drawing object. Angles are in
// degrees everywhere above this file; trigonometry is single precision.
#pragma once

#include <cmath>
#include <cstdint>

// The exact factors the game converts with, so angles round the same way
// on every build.
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.295776f;
// 1 / sqrt(2): scales diagonal movement.
inline constexpr float invSqrt2 = 0.70710677f;

void sinCos(float radians, float& sine, float& cosine);
// fmod by 360, plus 360 when the angle was negative.
float modFloat(float angle);
// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3); the
// same value as std::round for every float. Inline and without the libm
// call, as every drawn corner goes through it.
inline float roundHalfAway(float x)
{
    // Not floor(x + 0.5): the sum itself rounds, which turns 0.49999997
    // into 1 and odd whole numbers above 2^23 into even ones.
    const float magnitude = std::fabs(x);
    if (!(magnitude < 8388608.0f)) return x;  // already whole, or not a number
    float whole = static_cast<float>(static_cast<int32_t>(magnitude));
    if (magnitude - whole >= 0.5f) whole += 1.0f;  // the difference is exact here
    return std::copysign(whole, x);
}
