// The four slimes, one colour each: Slime (teal), RedSlime, MetalSlime
// (polished silver) and DarkSlime (violet with glowing eyes). One jelly
// body squashed and stretched through the poses: standing, hopping, the
// jump (squash, rise, turn, fall, land), the jab's lunge, a flinch, and a
// retire in which it melts into a fading puddle. Four facings each.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"
#include "tools/spritegen/CharacterSheet.h"

#include <map>
#include <vector>

namespace spritegen {

constexpr int kFirstSlimeKind = 2, kLastSlimeKind = 5;

// The thirteen actions of a slime, with their poses.
const std::vector<ActionPlan>& slimePlans();
// Rows by character kind, 2 to 5.
std::map<int, RowArt> drawSlimes(Atlas& sheet);

} // namespace spritegen
