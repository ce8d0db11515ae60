/*
 * Answers size questions about texture formats: bits per pixel, row and slice pitches, and mip
 * counts, plus the sRGB twin of a format. computePitch() builds on bitsPerPixel(), so a format
 * missing from that table has no pitch either.
 */
#include "engine/graphics/DxgiFormat.h"

#include <limits>

uint32_t bitsPerPixel(DxgiFormat format)
{
    switch (format) {
    case DxgiFormat::R32G32B32A32_FLOAT: return 128;
    case DxgiFormat::R32G32B32_FLOAT: return 96;
    case DxgiFormat::R16G16B16A16_FLOAT:
    case DxgiFormat::R16G16B16A16_UNORM: return 64;
    case DxgiFormat::R10G10B10A2_UNORM:
    case DxgiFormat::R8G8B8A8_UNORM:
    case DxgiFormat::R8G8B8A8_UNORM_SRGB:
    case DxgiFormat::R32_FLOAT:
    case DxgiFormat::B8G8R8A8_UNORM:
    case DxgiFormat::B8G8R8X8_UNORM:
    case DxgiFormat::R10G10B10_XR_BIAS_A2_UNORM:
    case DxgiFormat::B8G8R8A8_UNORM_SRGB:
    case DxgiFormat::B8G8R8X8_UNORM_SRGB: return 32;
    case DxgiFormat::R16_FLOAT:
    case DxgiFormat::R16_UNORM:
    case DxgiFormat::B5G6R5_UNORM:
    case DxgiFormat::B5G5R5A1_UNORM:
    case DxgiFormat::B4G4R4A4_UNORM: return 16;
    case DxgiFormat::R8_UNORM:
    case DxgiFormat::A8_UNORM: return 8;
    case DxgiFormat::R1_UNORM: return 1;
    // Block-compressed formats end here too, although makeSrgbFormat() knows them.
    default: return 0;
    }
}

DxgiFormat makeSrgbFormat(DxgiFormat format)
{
    switch (format) {
    case DxgiFormat::R8G8B8A8_UNORM: return DxgiFormat::R8G8B8A8_UNORM_SRGB;
    case DxgiFormat::B8G8R8A8_UNORM: return DxgiFormat::B8G8R8A8_UNORM_SRGB;
    case DxgiFormat::B8G8R8X8_UNORM: return DxgiFormat::B8G8R8X8_UNORM_SRGB;
    case DxgiFormat::BC1_UNORM: return DxgiFormat::BC1_UNORM_SRGB;
    case DxgiFormat::BC2_UNORM: return DxgiFormat::BC2_UNORM_SRGB;
    case DxgiFormat::BC3_UNORM: return DxgiFormat::BC3_UNORM_SRGB;
    case DxgiFormat::BC7_UNORM: return DxgiFormat::BC7_UNORM_SRGB;
    default: return format;
    }
}

bool computePitch(DxgiFormat format, uint32_t width, uint32_t height, size_t& rowPitch,
                  size_t& slicePitch)
{
    const uint64_t bits = bitsPerPixel(format);
    if (bits == 0) {
        return false;
    }
    const uint64_t row = (bits * width + 7) / 8;  // below 2^39: no overflow
    const uint64_t slice = row * height;           // can pass 2^64: checked below
    // Dividing back reveals a wrapped product: a row of 2^35 bytes times a height of 2^30 wraps to
    // 0, and 0 / 2^30 is not the row. A zero height is excluded because it cannot divide.
    if (height != 0 && slice / height != row) {
        return false;
    }
    // This matters where size_t is 32 bits wide.
    if (slice > std::numeric_limits<size_t>::max()) {
        return false;
    }
    rowPitch = static_cast<size_t>(row);
    slicePitch = static_cast<size_t>(slice);
    return true;
}

bool countMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels)
{
    // Only the larger side counts, and halving rounds down: 256x64 takes 8 halvings and gives 9
    // levels, while a side of 5 goes 5, 2, 1 and gives 3.
    uint32_t side = width > height ? width : height;
    uint32_t full = 1;
    while (side > 1) {
        side /= 2;
        ++full;
    }
    // The count is written back through the reference, so the caller's variable holds the real
    // number afterwards.
    if (mipLevels == 0) {
        mipLevels = full;
        return true;
    }
    return mipLevels <= full;
}
