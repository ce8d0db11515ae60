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
    return angle < 0.0f ? wrapped + 360.0f : wrapped;
}

float roundHalfAway(float x)
{
    // std::round rather than floor(x + 0.5): the sum itself rounds, which
    // turns 0.49999997 into 1 and odd whole numbers above 2^23 into even ones.
    return std::round(x);
}
