// "gamemenu00.png" (common list): the words of the pause and game-over
// screens and of the inventory pages. The scenes tint them: the pause rows
// cyan, game over gold, the page titles and column headers dark, so the
// words are white here (with a dark edge where they lie over the world).
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagegen/Lettering.h"

#include <vector>

namespace imagegen {

class GameMenuImage {
public:
    static const std::vector<TextCell>& texts();
    static std::vector<ImageCell> cells();
    static imagekit::Canvas draw();
};

} // namespace imagegen
