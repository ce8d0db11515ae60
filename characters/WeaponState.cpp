/*
 * Copies vectors in and out of the byte record with memcpy, since reading floats through a
 * misaligned pointer is undefined.
 */
#include "characters/WeaponState.h"

#include <cstring>

bool WeaponState::readVector(uint32_t byte, Vector3& out) const
{
    // Byte 20 still fits, taking bytes 20 to 31; byte 21 is refused.
    if (byte > kLastVectorByte) {
        return false;
    }
    float xyz[3];
    std::memcpy(xyz, bytes.data() + byte, sizeof(xyz));  // unaligned
    out = Vector3{xyz[0], xyz[1], xyz[2]};
    return true;
}

bool WeaponState::writeVector(uint32_t byte, const Vector3& v)
{
    if (byte > kLastVectorByte) {
        return false;
    }
    const float xyz[3] = {v.x, v.y, v.z};
    std::memcpy(bytes.data() + byte, xyz, sizeof(xyz));
    return true;
}

Vector3 WeaponState::aim() const
{
    Vector3 v{0.0f, 0.0f, 0.0f};
    readVector(kAimByte, v);
    return v;
}
