// Contact sheets for looking at the art: a small world laid out as the game
// draws it (floor tiles, auto-tiled Dirt, front faces, corner light, cover
// shade, plants, chests, trees with their leaves, items, characters), and
// grids of the item icons and of every character pose in every direction.
// Only for people: nothing in the game reads them.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <string>

namespace spritegen {

class ObjectArt;

imagekit::Canvas drawWorldSheet(const ObjectArt& art);
imagekit::Canvas drawItemSheet(const ObjectArt& art);
imagekit::Canvas drawEffectSheet(const ObjectArt& art);
imagekit::Canvas drawBlockSheet(const ObjectArt& art);
// All of the above on one sheet, at the game's own scale.
imagekit::Canvas drawContactSheet(const ObjectArt& art);
imagekit::Canvas drawCharacterSheet(const ObjectArt& art, int kind);

imagekit::Canvas crop(const imagekit::Canvas& source, const imagekit::Rect& area);
// Each pixel as a factor x factor block.
imagekit::Canvas upscale(const imagekit::Canvas& source, int factor);

// Writes the whole sheet as "<stem>.png", and the parts enlarged for a
// close look as "<stem>-world.png" (and its quarters), "-items.png",
// "-effects.png" and "-kind<N>-<part>.png" per character kind, enlarged;
// false when a file cannot be written.
bool writeContactSheets(const ObjectArt& art, const std::string& stem);

} // namespace spritegen
