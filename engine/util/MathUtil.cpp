/*
 * Forwards sine and cosine to the host's scalar routine and wraps angles in degrees.
 */
#include "engine/util/MathUtil.h"

#include "host/math/ScalarMath.h"

#include <cmath>

void sinCos(float radians, float& sine, float& cosine)
{
    host::scalarSinCos(radians, sine, cosine);
}

float modFloat(float angle)
{
    const float wrapped = std::fmod(angle, 360.0f);
    // fmod keeps the sign, so -90 becomes 270, and -360 becomes 360 rather than 0.
    return angle < 0.0f ? wrapped + 360.0f : wrapped;
}

