/*
 * Forwards to the standard library's float overloads, without widening to double.
 */
#include "host/math/ScalarMath.h"

#include <cmath>

namespace host {

float scalarSin(float radians)
{
    return std::sin(radians);
}

float scalarCos(float radians)
{
    return std::cos(radians);
}

void scalarSinCos(float radians, float& sine, float& cosine)
{
    sine = std::sin(radians);
    cosine = std::cos(radians);
}

// The value must lie in -1..1; outside it the result is NaN.
float scalarASin(float value)
{
    return std::asin(value);
}

} // namespace host
