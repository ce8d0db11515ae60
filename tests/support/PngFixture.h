// Small PNG files in memory for the decoder tests, made by the asset tools'
// writer: any colour type and bit depth, a palette, tRNS and sRGB chunks.
#pragma once

#include "tools/imagekit/PngWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fixture {

using PngSpec = imagekit::PngImage;

// An empty vector when libpng refuses the description.
inline std::vector<uint8_t> encodePng(const PngSpec& spec)
{
    return imagekit::encodePng(spec);
}

// Offset of the first chunk of this type, or npos.
size_t findChunk(const std::vector<uint8_t>& png, const char* type);

} // namespace fixture
