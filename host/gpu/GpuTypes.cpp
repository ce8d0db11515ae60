#include "host/gpu/GpuTypes.h"

namespace host {

uint32_t formatByteSize(Format format)
{
    switch (format) {
    case Format::R32G32B32A32_FLOAT: return 16;
    case Format::R32G32B32_FLOAT: return 12;
    case Format::R16G16B16A16_FLOAT:
    case Format::R16G16B16A16_UNORM:
    case Format::R32G32_FLOAT: return 8;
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
    case Format::B8G8R8X8_UNORM_SRGB: return 4;
    case Format::R16_FLOAT:
    case Format::R16_UNORM:
    case Format::R16_UINT:
    case Format::B5G6R5_UNORM:
    case Format::B5G5R5A1_UNORM:
    case Format::B4G4R4A4_UNORM: return 2;
    case Format::R8_UNORM:
    case Format::A8_UNORM: return 1;
    // Bit and block formats have no whole-byte element.
    case Format::R1_UNORM:
    case Format::BC1_UNORM:
    case Format::BC1_UNORM_SRGB:
    case Format::BC2_UNORM:
    case Format::BC2_UNORM_SRGB:
    case Format::BC3_UNORM:
    case Format::BC3_UNORM_SRGB:
    case Format::BC7_UNORM:
    case Format::BC7_UNORM_SRGB:
    case Format::Unknown: return 0;
    }
    return 0;
}

} // namespace host
