// The texture formats a decoded image can be stored in, numbered as DXGI
// numbers them, and the size rules that go with them.
#pragma once

#include <cstddef>
#include <cstdint>

enum class DxgiFormat : uint32_t {
    UNKNOWN = 0,
    R32G32B32A32_FLOAT = 2,
    R32G32B32_FLOAT = 6,
    R16G16B16A16_FLOAT = 10,
    R16G16B16A16_UNORM = 11,
    R10G10B10A2_UNORM = 24,
    R8G8B8A8_UNORM = 28,
    R8G8B8A8_UNORM_SRGB = 29,
    R32_FLOAT = 41,
    R16_FLOAT = 54,
    R16_UNORM = 56,
    R8_UNORM = 61,
    A8_UNORM = 65,
    R1_UNORM = 66,
    BC1_UNORM = 71,
    BC1_UNORM_SRGB = 72,
    BC2_UNORM = 74,
    BC2_UNORM_SRGB = 75,
    BC3_UNORM = 77,
    BC3_UNORM_SRGB = 78,
    B5G6R5_UNORM = 85,
    B5G5R5A1_UNORM = 86,
    B8G8R8A8_UNORM = 87,
    B8G8R8X8_UNORM = 88,
    R10G10B10_XR_BIAS_A2_UNORM = 89,
    B8G8R8A8_UNORM_SRGB = 91,
    B8G8R8X8_UNORM_SRGB = 93,
    BC7_UNORM = 98,
    BC7_UNORM_SRGB = 99,
    B4G4R4A4_UNORM = 115,
};

// Bits of one pixel of the formats a decode produces (and their sRGB
// forms); 0 for any other format, which our decoder never makes.
uint32_t bitsPerPixel(DxgiFormat format);

// The sRGB form of the 8-bit four-channel and block-compressed formats;
// every other format is returned unchanged and stays linear.
DxgiFormat makeSrgbFormat(DxgiFormat format);

// Row pitch = (bits per pixel x width + 7) / 8, slice pitch = row x height,
// in 64 bits. False when the format has no known size or a pitch does not
// fit a size_t.
bool computePitch(DxgiFormat format, uint32_t width, uint32_t height, size_t& rowPitch,
                  size_t& slicePitch);

// The number of mip levels of a width x height texture: 0 asks for the full
// chain (one more than the halvings of the larger side down to 1). False
// for a count above the full chain.
bool countMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels);
