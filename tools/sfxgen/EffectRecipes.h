// The recipe of each of the game's sound effects. Every recipe draws from
// its own fixed seed, so the files come out the same on every build.
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "tools/sfxgen/Sound.h"

namespace sfx {

Sound makeEffect(SoundEffectId id);

// The level every effect peaks at, so the table's volume factors alone
// decide how loud each one plays.
constexpr double PeakDb = -1.0;

} // namespace sfx
