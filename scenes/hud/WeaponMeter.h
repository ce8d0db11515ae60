// The weapon meter in the screen's bottom-right corner. For now it keeps
// only what the player's weapon code hands it: the weapon row asked for
// while the weapon ring is open, and the cartridge count to show.
#pragma once

#include <cstdint>

class WeaponMeter {
public:
    // Rows 0-5 are the six weapons; 6 shows none.
    static constexpr uint32_t kNoWeapon = 6;

    WeaponMeter() = default;
    virtual ~WeaponMeter() = default;
    WeaponMeter(const WeaponMeter&) = delete;
    WeaponMeter& operator=(const WeaponMeter&) = delete;

    // A row above 6 is taken as 6.
    void setWeapon(uint32_t row);
    void setAmmo(uint32_t count) { ammo = count; }

    uint32_t requestedWeapon = kNoWeapon;
    uint32_t ammo = 0;
};
