/*
 * Answers size questions about pixel formats from one switch, so the three public functions cannot
 * disagree. Each asks sizeOf for a row and returns one field of it, except the byte size, which is
 * worked out from both fields. There is no state, and a value outside the enum gives 0 everywhere.
 */
#include "host/gpu/GpuTypes.h"

namespace host {

namespace {

struct FormatSize {
    uint32_t bits;        // per pixel
    uint32_t blockBytes;  // per 4 x 4 block; 0 when not block-compressed
};

// Every format of the enum; a new one without a row is a compiler warning.
FormatSize sizeOf(Format format)
{
    switch (format) {
    case Format::R32G32B32A32_FLOAT: return {128, 0};
    case Format::R32G32B32_FLOAT: return {96, 0};
    case Format::R16G16B16A16_FLOAT:
    case Format::R16G16B16A16_UNORM:
    case Format::R32G32_FLOAT: return {64, 0};
    case Format::R10G10B10A2_UNORM:
    case Format::R10G10B10_XR_BIAS_A2_UNORM:
    case Format::R8G8B8A8_UNORM:
    case Format::R8G8B8A8_UNORM_SRGB:
    case Format::R32_FLOAT:
    case Format::R32_UINT:
    case Format::D24_UNORM_S8_UINT:
    case Format::B8G8R8A8_UNORM:
    case Format::B8G8R8X8_UNORM:
    case Format::B8G8R8A8_UNORM_SRGB:
    case Format::B8G8R8X8_UNORM_SRGB: return {32, 0};
    case Format::R16_FLOAT:
    case Format::R16_UNORM:
    case Format::R16_UINT:
    case Format::B5G6R5_UNORM:
    case Format::B5G5R5A1_UNORM:
    case Format::B4G4R4A4_UNORM: return {16, 0};
    case Format::R8_UNORM:
    case Format::A8_UNORM: return {8, 0};
    case Format::R1_UNORM: return {1, 0};
    case Format::BC1_UNORM:
    // An 8-byte block is 64 bits over 16 pixels, hence 4 bits each; the 16-byte blocks below give
    // 8.
    case Format::BC1_UNORM_SRGB: return {4, 8};
    case Format::BC2_UNORM:
    case Format::BC2_UNORM_SRGB:
    case Format::BC3_UNORM:
    case Format::BC3_UNORM_SRGB:
    case Format::BC7_UNORM:
    case Format::BC7_UNORM_SRGB: return {8, 16};
    case Format::Unknown: return {0, 0};
    }
    return {0, 0};
}

} // namespace

uint32_t bitsPerPixel(Format format)
{
    return sizeOf(format).bits;
}

uint32_t blockBytes(Format format)
{
    return sizeOf(format).blockBytes;
}

uint32_t formatByteSize(Format format)
{
    const FormatSize size = sizeOf(format);
    // R32G32B32_FLOAT gives 96 / 8 = 12. BC7 has 8 bits per pixel but is refused for its block
    // size, and R1_UNORM because 1 % 8 is not 0.
    return size.blockBytes == 0 && size.bits % 8 == 0 ? size.bits / 8 : 0;
}

} // namespace host
