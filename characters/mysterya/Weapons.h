// The player's six weapons: which weapon-ring position (the weapon code)
// holds which magazine, capacity, reload cost, meter picture and states, and
// the functions the states and the weapon meter ask them through. The
// frame scripts name the same magazine bytes, capacities and costs.
#pragma once

#include "characters/WeaponState.h"
#include "world/tables/ActionId.h"

#include <array>
#include <cstdint>

class Action;
class ActionContext;

namespace MysteryA {

struct Weapon {
    uint8_t code;           // its ring position, a Direction8 index
    uint32_t meterIndex;    // its picture on the weapon meter
    uint32_t magazineByte;  // its magazine's byte in the weapon record
    uint32_t capacity;
    uint32_t reloadCost;    // MP per round loaded
    // Fire; then aerial fire, empty, aerial empty, reload and aerial
    // reload at the ids after it.
    ActionId fire;
};

inline constexpr std::array<Weapon, 6> kWeapons = {{
    {6, 0, 5, 14, 0, ActionId::Weapon1},
    {2, 1, 2, 30, 1, ActionId::Weapon2},
    {7, 2, 6, 16, 0, ActionId::Weapon3},
    {1, 3, 1, 10, 12, ActionId::Weapon4},
    {3, 4, 3, 12, 25, ActionId::Weapon5},
    {5, 5, 4, 6, 50, ActionId::Weapon6},
}};

// The weapon a new player holds.
inline constexpr uint8_t kStartCode = 6;
// The meter index of a code that holds no weapon.
inline constexpr uint32_t kNoWeaponIndex = 6;
// Where a new player aims: 32 to the right.
inline constexpr Vector3 kStartAim{32.0f, 0.0f, 0.0f};

// The weapon at a ring position; null for the positions without one.
const Weapon* weaponOf(uint32_t code);

// Every weapon armed: code 6, each magazine full, the aim at its start, the
// rest of the record zero.
void armWeapons(WeaponState& weapons);

// Each reads the context's weapon record; without a context the counts are 0
// and the states the none id.
// The current weapon's magazine; 0 for a code without a weapon.
uint32_t currentMagazine(const ActionContext* context);
uint32_t reloadCost(const ActionContext* context);
// Not with a full magazine (nor with no weapon); otherwise when MP pays for
// at least one round.
bool canReload(const ActionContext* context);
// The fire state, or the empty one when the magazine is empty.
ActionId fireActionOf(const ActionContext* context);
ActionId aerialFireActionOf(const ActionContext* context);
ActionId reloadActionOf(const ActionContext* context);
ActionId aerialReloadActionOf(const ActionContext* context);
// The meter's picture of a code; kNoWeaponIndex without a weapon.
uint32_t weaponIndexOf(uint32_t code);

// While the ring is held open: the ring is shown and its selection becomes
// the current weapon; the meter shows that weapon and its magazine (at most
// 99).
void syncWeaponHud(ActionContext& context);
// One step of aiming the aimed weapon: the aim turns with the facing, the
// direction buttons move it 5 a frame within the visible area, the facing
// follows it, and the player's marker shows it.
void updateAim(const Action& state, ActionContext& context);

}  // namespace MysteryA
