#include "host/gpu/GpuTypes.h"

#include <gtest/gtest.h>

#include <cstdint>

using host::Format;

namespace {

struct D3dFormat {
    Format format;
    uint32_t number;  // the DXGI_FORMAT value
    uint32_t bits;    // per pixel
    uint32_t block;   // bytes of a 4 x 4 block, 0 when not block-compressed
    uint32_t element; // bytes of one pixel, 0 when not whole bytes
};

// The formats the renderer, the vertex layouts, the index buffers, the depth
// buffer and the image decoder use, with their D3D numbers and sizes.
const D3dFormat kFormats[] = {
    {Format::R32G32B32A32_FLOAT, 2, 128, 0, 16},
    {Format::R32G32B32_FLOAT, 6, 96, 0, 12},
    {Format::R16G16B16A16_FLOAT, 10, 64, 0, 8},
    {Format::R16G16B16A16_UNORM, 11, 64, 0, 8},
    {Format::R32G32_FLOAT, 16, 64, 0, 8},
    {Format::R10G10B10A2_UNORM, 24, 32, 0, 4},
    {Format::R8G8B8A8_UNORM, 28, 32, 0, 4},
    {Format::R8G8B8A8_UNORM_SRGB, 29, 32, 0, 4},
    {Format::R32_FLOAT, 41, 32, 0, 4},
    {Format::R32_UINT, 42, 32, 0, 4},
    {Format::D24_UNORM_S8_UINT, 45, 32, 0, 4},
    {Format::R16_FLOAT, 54, 16, 0, 2},
    {Format::R16_UNORM, 56, 16, 0, 2},
    {Format::R16_UINT, 57, 16, 0, 2},
    {Format::R8_UNORM, 61, 8, 0, 1},
    {Format::A8_UNORM, 65, 8, 0, 1},
    {Format::R1_UNORM, 66, 1, 0, 0},
    {Format::BC1_UNORM, 71, 4, 8, 0},
    {Format::BC1_UNORM_SRGB, 72, 4, 8, 0},
    {Format::BC2_UNORM, 74, 8, 16, 0},
    {Format::BC2_UNORM_SRGB, 75, 8, 16, 0},
    {Format::BC3_UNORM, 77, 8, 16, 0},
    {Format::BC3_UNORM_SRGB, 78, 8, 16, 0},
    {Format::B5G6R5_UNORM, 85, 16, 0, 2},
    {Format::B5G5R5A1_UNORM, 86, 16, 0, 2},
    {Format::B8G8R8A8_UNORM, 87, 32, 0, 4},
    {Format::B8G8R8X8_UNORM, 88, 32, 0, 4},
    {Format::R10G10B10_XR_BIAS_A2_UNORM, 89, 32, 0, 4},
    {Format::B8G8R8A8_UNORM_SRGB, 91, 32, 0, 4},
    {Format::B8G8R8X8_UNORM_SRGB, 93, 32, 0, 4},
    {Format::BC7_UNORM, 98, 8, 16, 0},
    {Format::BC7_UNORM_SRGB, 99, 8, 16, 0},
    {Format::B4G4R4A4_UNORM, 115, 16, 0, 2},
};

} // namespace

TEST(FormatSize, EachFormatHasItsD3dNumberSizeAndBlock)
{
    for (const D3dFormat& f : kFormats) {
        EXPECT_EQ(static_cast<uint32_t>(f.format), f.number);
        EXPECT_EQ(host::bitsPerPixel(f.format), f.bits) << f.number;
        EXPECT_EQ(host::blockBytes(f.format), f.block) << f.number;
        EXPECT_EQ(host::formatByteSize(f.format), f.element) << f.number;
    }
}

TEST(FormatSize, UnknownAndUnlistedFormatsHaveNoSize)
{
    // 3 is R32G32B32A32_UINT, which the layer does not know; 100 and up lie
    // past the formats the decoder can be asked for.
    for (uint32_t number : {0u, 3u, 100u, 116u}) {
        const auto format = static_cast<Format>(number);
        EXPECT_EQ(host::bitsPerPixel(format), 0u) << number;
        EXPECT_EQ(host::blockBytes(format), 0u) << number;
        EXPECT_EQ(host::formatByteSize(format), 0u) << number;
    }
}
