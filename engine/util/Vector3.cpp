/*
 * Computes each result in full before storing it, which is what lets the output be one of the
 * inputs. Lengths are taken in single precision and tested for zero before anything is divided by
 * them. directionFromAngles() builds a vector from pitch and yaw in degrees, and the yaw and pitch
 * functions read such angles back from a vector.
 */
#include "engine/util/Vector3.h"

#include "engine/util/MathUtil.h"
#include "host/math/ScalarMath.h"

#include <cmath>
#include <limits>

namespace {

// The squares are floats: a component beyond about 1.8e19 overflows to infinity, and a very small
// one vanishes to 0.
float squaredLength(const Vector3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// A negative angle gets one turn added; -tiny + 360 rounds to 360 itself,
// which belongs to 0.
float wrapDegrees(float degrees)
{
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees >= 360.0f ? 0.0f : degrees;
}

} // namespace

void setVector3(Vector3& out, float x, float y, float z)
{
    out = Vector3{x, y, z};
}

void zeroVector3(Vector3& out)
{
    out = Vector3{0.0f, 0.0f, 0.0f};
}

void addVector3(Vector3& out, const Vector3& a, const Vector3& b)
{
    out = Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

void subtractVector3(Vector3& out, const Vector3& a, const Vector3& b)
{
    out = Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

void scaleVector3(Vector3& out, const Vector3& v, float s)
{
    out = Vector3{v.x * s, v.y * s, v.z * s};
}

void scaleVector2(float* out, const float* v, float s)
{
    // Both products are taken before either store, so out may overlap v.
    const float x = v[0] * s;
    const float y = v[1] * s;
    out[0] = x;
    out[1] = y;
}

void negateVector3(Vector3& out, const Vector3& v)
{
    // Subtracting from 0 turns a zero component into +0, where a plain minus would give -0. atan2
    // in yawOfVector3() tells the two apart.
    out = Vector3{0.0f - v.x, 0.0f - v.y, 0.0f - v.z};
}

void lengthVector3(Vector3& out, const Vector3& v)
{
    const float length = std::sqrt(squaredLength(v));
    out = Vector3{length, length, length};
}

void lengthSquaredVector3(Vector3& out, const Vector3& v)
{
    const float squared = squaredLength(v);
    out = Vector3{squared, squared, squared};
}

void sqrtVector3(Vector3& out, const Vector3& v)
{
    // Works on each component separately; a negative one gives NaN.
    out = Vector3{std::sqrt(v.x), std::sqrt(v.y), std::sqrt(v.z)};
}

void normalizeVector3(Vector3& out, const Vector3& v)
{
    const float length = std::sqrt(squaredLength(v));
    // The tests look at the computed length, so a finite vector whose squares overflow also takes
    // the NaN branch, and one whose squares vanish becomes zero.
    if (length == 0.0f) {
        zeroVector3(out);
    } else if (std::isinf(length)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        out = Vector3{nan, nan, nan};
    } else {
        out = Vector3{v.x / length, v.y / length, v.z / length};
    }
}

Vector3 directionFromAngles(float pitch, float yaw)
{
    float sinPitch = 0.0f;
    float cosPitch = 0.0f;
    float sinYaw = 0.0f;
    float cosYaw = 0.0f;
    sinCos(pitch * kDegreesToRadians, sinPitch, cosPitch);
    sinCos(yaw * kDegreesToRadians, sinYaw, cosYaw);
    return Vector3{sinYaw * cosPitch, -sinPitch, -cosYaw * cosPitch};
}

float yawOfVector3(const Vector3& v)
{
    // Only the zero vector has no direction. A vertical one keeps atan2's
    // answer: straight up or down with z = +0 is atan2(0, -0), 180.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        return 0.0f;
    }
    // Negating z puts 0 degrees toward negative z. The vector (-1, 0, 0) gives -90, wrapped to
    // 270.
    return wrapDegrees(std::atan2(v.x, -v.z) * kRadiansToDegrees);
}

float pitchOfVector3(const Vector3& v)
{
    const float length = std::sqrt(squaredLength(v));
    if (length == 0.0f) {
        return 0.0f;
    }
    float sine = -(v.y / length);
    // Rounding can carry the ratio just past 1, where the arcsine is undefined.
    if (sine > 1.0f) {
        sine = 1.0f;
    } else if (sine < -1.0f) {
        sine = -1.0f;
    }
    return wrapDegrees(host::scalarASin(sine) * kRadiansToDegrees);
}

void applyFrictionVector3(Vector3& v, float amount)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length == 0.0f) {
        return;
    }
    // Subtracting an amount larger than the length would turn the vector round, so it stops at
    // zero instead. For x = 3, z = 4 and amount 1, the length goes from 5 to 4 and the result is
    // 2.4 and 3.2.
    if (length <= amount) {
        v.x = 0.0f;
        v.z = 0.0f;
        return;
    }
    const float shortened = length - amount;
    v.x = v.x / length * shortened;
    v.z = v.z / length * shortened;
}
