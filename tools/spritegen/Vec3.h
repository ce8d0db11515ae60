// Small 3D vector maths for the figure renderer. Axes follow the world:
// x east, y up, z south (down the screen, toward the viewer).
#pragma once

#include <cmath>

namespace spritegen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a)
{
    const float l = length(a);
    return l > 0 ? a * (1.0f / l) : a;
}

// An orthonormal frame: right, up and forward.
struct Basis {
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, -1};

    // Local (right, up, forward) coordinates to world.
    Vec3 toWorld(Vec3 local) const { return right * local.x + up * local.y + forward * local.z; }
};

constexpr float kDegrees = 3.14159265f / 180.0f;

// Facing by compass yaw: 0 north (up the screen), 90 east, clockwise.
inline Basis facingBasis(float yawDegrees)
{
    const float a = yawDegrees * kDegrees;
    Basis b;
    b.forward = {std::sin(a), 0, -std::cos(a)};
    b.right = {std::cos(a), 0, std::sin(a)};
    b.up = {0, 1, 0};
    return b;
}

// Rotates v about a unit axis by an angle in degrees (right-handed).
inline Vec3 rotateAbout(Vec3 v, Vec3 axis, float degrees)
{
    const float a = degrees * kDegrees;
    const float c = std::cos(a), s = std::sin(a);
    return v * c + cross(axis, v) * s + axis * (dot(axis, v) * (1 - c));
}

// The frame tipped forward by `degrees` about its right axis.
inline Basis pitched(const Basis& b, float degrees)
{
    Basis r = b;
    r.up = rotateAbout(b.up, b.right, -degrees);
    r.forward = rotateAbout(b.forward, b.right, -degrees);
    return r;
}

} // namespace spritegen
