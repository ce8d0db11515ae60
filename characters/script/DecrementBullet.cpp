/*
 * Lowers a magazine's count by one and, for the player, the number on the weapon meter. An empty
 * magazine is left alone and does not stop the script.
 */
#include "characters/script/DecrementBullet.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "world/WorldContext.h"

namespace Script {

DecrementBullet::DecrementBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::DecrementBullet, owner)
{
    byte = readU32(text);
}

bool DecrementBullet::run(ActionContext& context)
{
    WeaponState& weapons = *context.weaponState;
    const uint8_t rounds = weapons.magazine(byte);
    // Without the zero test, 0 - 1 stored in a byte would become 255 rounds.
    if (!WeaponState::isMagazineByte(byte) || rounds == 0) {
        return false;
    }
    weapons.setMagazine(byte, static_cast<uint8_t>(rounds - 1));
    const WorldContext* meterWorld = context.world;
    if (meterWorld && meterWorld->isPlayer(context.character) && meterWorld->hasWeaponMeter()) {
        const uint32_t shown = meterWorld->getWeaponMeterAmmo();
        // The meter counts down from its own number, not the magazine's, and stops at 0.
        if (shown != 0) {
            meterWorld->setWeaponMeterAmmo(shown - 1);
        }
    }
    return false;
}

} // namespace Script
