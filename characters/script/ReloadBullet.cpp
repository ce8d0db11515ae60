/*
 * Loads as many rounds as capacity, MP and the byte-sized count allow, then charges MP for exactly
 * those rounds. The player's weapon meter is set to the new total.
 */
#include "characters/script/ReloadBullet.h"

#include "characters/script/ScriptOperands.h"
#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "world/WorldContext.h"

#include <algorithm>

namespace Script {

ReloadBullet::ReloadBullet(TableText& text, ActionId owner) : Script(ScriptCommandId::ReloadBullet, owner)
{
    byte = readU32(text);
    capacity = readU32(text);
    cost = readInt(text);
}

bool ReloadBullet::run(ActionContext& context)
{
    // The meter shows at most two digits.
    constexpr uint32_t kMostShown = 99;
    constexpr uint32_t kByteTop = 255;
    const uint32_t mp = context.status->mp;
    // Less MP than one round costs means no reload at all.
    if (!WeaponState::isMagazineByte(byte) || mp < static_cast<uint32_t>(cost)) {
        return false;
    }
    WeaponState& weapons = *context.weaponState;
    const uint32_t rounds = weapons.magazine(byte);
    // A magazine already above capacity has no room, never a wrapped one.
    uint32_t room = capacity > rounds ? capacity - rounds : 0;
    // A cost of 0 loads for free and must skip the division.
    if (cost > 0) {
        room = std::min(room, mp / static_cast<uint32_t>(cost));
    }
    // With capacity 30, 4 rounds, 50 MP and cost 5, room is 26, MP cuts it to 10, and the magazine
    // ends at 14 for 50 MP.
    const uint32_t loaded = std::min({room, kMostShown, kByteTop - rounds});
    weapons.setMagazine(byte, static_cast<uint8_t>(rounds + loaded));
    // Widened before multiplying, since a negative int times an unsigned count would turn
    // unsigned.
    context.character->addMp(-static_cast<int64_t>(cost) * loaded);
    const WorldContext* meterWorld = context.world;
    if (meterWorld && meterWorld->isPlayer(context.character) && meterWorld->hasWeaponMeter()) {
        meterWorld->setWeaponMeterAmmo(std::min(rounds + loaded, kMostShown));
    }
    return false;
}

} // namespace Script
