// Builds small PNG files in memory for the decoder tests, with libpng's
// writer: any colour type and bit depth, a palette, tRNS and sRGB chunks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

struct PngSpec {
    uint32_t width = 1;
    uint32_t height = 1;
    int bitDepth = 8;
    int colorType = 6;               // IHDR colour type: 0 gray, 2 RGB, 3 palette, 4 GA, 6 RGBA
    std::vector<uint8_t> samples;    // the rows as PNG stores them: packed, 16-bit big-endian
    std::vector<uint8_t> palette;    // r, g, b per entry
    std::vector<uint8_t> paletteAlpha;         // tRNS of a palette image
    std::optional<std::vector<uint16_t>> trnsColor;  // tRNS of gray (1 value) or RGB (3)
    std::optional<uint8_t> srgbIntent;          // write an sRGB chunk
    bool interlaced = false;
};

// An empty vector when libpng refuses the description.
std::vector<uint8_t> encodePng(const PngSpec& spec);

// Offset of the first chunk of this type, or npos.
size_t findChunk(const std::vector<uint8_t>& png, const char* type);

} // namespace fixture
