// Writes a canvas as an 8-bit RGBA PNG with no colour-space chunks, the one
// kind of image the game's lists hold.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <string>
#include <vector>

namespace imagekit {

// Empty when libpng refuses (an empty canvas).
std::vector<uint8_t> encodePng(const Canvas& canvas);
// Writes the file, making its folders; false on any failure.
bool savePng(const std::string& path, const Canvas& canvas);

} // namespace imagekit
