// The player: a young adventurer in a blue jacket and red scarf with a
// backpack, modelled once and rendered in the eight facings. Poses for
// standing, walking, running, braking, the jump (crouch, rise, turn, fall),
// guarding, sneaking, dodging, being hit and retiring, and for each of the
// six weapons aiming, firing and reloading. Every action 0-67 gets an entry
// whose sequence sets the action's length where the actions use it.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"
#include "tools/spritegen/CharacterSheet.h"

#include <vector>

namespace spritegen {

constexpr int kPlayerKind = 1;
constexpr int kPlayerActions = 68;  // 0 "Init" to 67 "Weapon7"

// The poses each action plays, in action order.
const std::vector<ActionPlan>& playerPlans();
RowArt drawPlayer(Atlas& sheet);

} // namespace spritegen
