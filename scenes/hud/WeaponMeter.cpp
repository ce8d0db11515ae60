#include "scenes/hud/WeaponMeter.h"

#include <algorithm>

void WeaponMeter::setWeapon(uint32_t row)
{
    requestedWeapon = std::min(row, kNoWeapon);
}
