// Writes the world's and the characters' art and the tables that cut it.
#pragma once

#include <string>

namespace spritegen {

// Under outDir/data: the object, tile, effectadd and effectalpha lists with
// their images, and the tables block.txt, item.txt and character.txt, whose
// status records and scripts come from the hand-edited files under
// recipesDir and whose image blocks come from the art. Under outDir/cells:
// "<image>.txt", one "name left top right bottom" line per cell of each
// image the code cuts at fixed rectangles. False, with a message on stderr,
// when a recipe is wrong or a file cannot be written.
bool generateSprites(const std::string& recipesDir, const std::string& outDir);

} // namespace spritegen
