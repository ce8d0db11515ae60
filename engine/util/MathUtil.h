// Scalar helpers shared by every moving and drawing object. Angles are in
// degrees everywhere above this file; trigonometry is single precision.
#pragma once

// The exact factors the game converts with, so angles round the same way
// on every build.
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.295776f;
// 1 / sqrt(2): scales diagonal movement.
inline constexpr float invSqrt2 = 0.70710677f;

void sinCos(float radians, float& sine, float& cosine);
// fmod by 360, plus 360 when the angle was negative.
float modFloat(float angle);
// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
float roundHalfAway(float x);
