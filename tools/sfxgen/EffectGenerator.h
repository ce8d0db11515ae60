// Writes every effect of the sound-effect table under a folder, at the path
// the table names (OUTDIR/data/game/se/guard00.wav ...).
#pragma once

#include <string>

namespace sfx {

// False, with a line on stderr, when a file cannot be written.
bool generateEffects(const std::string& outDir);

} // namespace sfx
