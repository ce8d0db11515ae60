// Writes PNG files with libpng. The game's lists hold one kind, 8-bit RGBA
// with no colour-space chunks, which the canvas overload writes; the general
// form also makes the other kinds the decoder's tests feed it.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagekit {

struct PngImage {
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
    int compressionLevel = -1;                  // zlib's level; -1 keeps libpng's default
};

// Empty when the samples do not fill the rows or libpng refuses the image.
std::vector<uint8_t> encodePng(const PngImage& image);
// Empty for an empty canvas.
std::vector<uint8_t> encodePng(const Canvas& canvas);
// Writes the file, making its folders; false on any failure.
bool savePng(const std::string& path, const Canvas& canvas);

} // namespace imagekit
