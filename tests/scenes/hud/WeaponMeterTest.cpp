// What the weapon meter keeps of the player's weapon code for now.
#include "scenes/hud/WeaponMeter.h"

#include <gtest/gtest.h>

namespace {

TEST(WeaponMeterTest, ShowsNoWeaponUntilToldAndTakesRowsAboveSixAsNone)
{
    WeaponMeter meter;
    EXPECT_EQ(meter.requestedWeapon, WeaponMeter::kNoWeapon);
    EXPECT_EQ(meter.ammo, 0u);
    const struct {
        uint32_t row;
        uint32_t kept;
    } rows[] = {{0, 0}, {5, 5}, {6, 6}, {7, 6}, {0xFFFFFFFF, 6}, {3, 3}};
    for (const auto& r : rows) {
        meter.setWeapon(r.row);
        EXPECT_EQ(meter.requestedWeapon, r.kept) << "row " << r.row;
    }
    meter.setAmmo(14);
    EXPECT_EQ(meter.ammo, 14u);
}

}  // namespace
