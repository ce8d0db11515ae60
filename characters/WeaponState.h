// The weapon record every character carries (only the player's is used): a
// packed 32-byte record that the script commands and the weapon meter
// address by byte position, so its layout is fixed:
//   byte 0       the current weapon code (its weapon-ring position)
//   bytes 1-6    the six magazines
//   bytes 7-18   the aim vector, three floats x, y, z, unaligned
//   bytes 19-31  reserved, zero
#pragma once

#include "engine/util/Vector3.h"

#include <array>
#include <cstdint>

struct WeaponState {
    static constexpr uint32_t kSize = 32;
    static constexpr uint32_t kCodeByte = 0;
    static constexpr uint32_t kFirstMagazineByte = 1;
    static constexpr uint32_t kLastMagazineByte = 6;
    static constexpr uint32_t kAimByte = 7;
    // A Vector3 starting past this byte would run off the record.
    static constexpr uint32_t kLastVectorByte = kSize - sizeof(Vector3);

    std::array<uint8_t, kSize> bytes{};

    static bool isMagazineByte(uint32_t byte) { return byte >= kFirstMagazineByte && byte <= kLastMagazineByte; }

    uint8_t code() const { return bytes[kCodeByte]; }
    void setCode(uint8_t code) { bytes[kCodeByte] = code; }
    // The magazine at a byte; 0 for a byte that is not a magazine's.
    uint8_t magazine(uint32_t byte) const { return isMagazineByte(byte) ? bytes[byte] : 0; }
    void setMagazine(uint32_t byte, uint8_t rounds)
    {
        if (isMagazineByte(byte)) {
            bytes[byte] = rounds;
        }
    }

    // The three floats at a byte position; false, nothing read, when they
    // would not fit in the record.
    bool readVector(uint32_t byte, Vector3& out) const;
    bool writeVector(uint32_t byte, const Vector3& v);

    Vector3 aim() const;
    void setAim(const Vector3& v) { writeVector(kAimByte, v); }
};

static_assert(sizeof(WeaponState) == WeaponState::kSize);
static_assert(WeaponState::kLastVectorByte == 20);
