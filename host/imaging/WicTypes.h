// Result codes and pixel formats of our imaging stand-in, named and numbered
// as the engine's decoding tables expect them.
#pragma once

#include "host/HResult.h"

#include <cstdint>

namespace host {

// The codes the decoder returns; the general ones are the host layer's own.
namespace hr {
using host::E_FAIL;
using host::E_INVALIDARG;
using host::E_NOINTERFACE;
using host::E_OUTOFMEMORY;
using host::E_POINTER;
using host::failed;
using host::S_OK;
using host::succeeded;

constexpr HResult ERROR_NOT_SUPPORTED = static_cast<HResult>(0x80070032u);  // as an HResult
constexpr HResult WINCODEC_ERR_WRONGSTATE = static_cast<HResult>(0x88982F04u);
constexpr HResult WINCODEC_ERR_NOTINITIALIZED = static_cast<HResult>(0x88982F0Cu);
constexpr HResult WINCODEC_ERR_PROPERTYNOTFOUND = static_cast<HResult>(0x88982F40u);
constexpr HResult WINCODEC_ERR_COMPONENTNOTFOUND = static_cast<HResult>(0x88982F50u);
constexpr HResult WINCODEC_ERR_IMAGESIZEOUTOFRANGE = static_cast<HResult>(0x88982F51u);
constexpr HResult WINCODEC_ERR_BADIMAGE = static_cast<HResult>(0x88982F60u);
constexpr HResult WINCODEC_ERR_BADHEADER = static_cast<HResult>(0x88982F61u);
constexpr HResult WINCODEC_ERR_FRAMEMISSING = static_cast<HResult>(0x88982F62u);
constexpr HResult WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT = static_cast<HResult>(0x88982F80u);
constexpr HResult WINCODEC_ERR_UNSUPPORTEDOPERATION = static_cast<HResult>(0x88982F81u);
constexpr HResult WINCODEC_ERR_INSUFFICIENTBUFFER = static_cast<HResult>(0x88982F8Cu);
} // namespace hr

// Every pixel format the engine's format and conversion tables name. A PNG
// decodes to one of the formats marked (png); the rest only fill the tables.
enum class WicPixelFormat : uint8_t {
    None,  // the zero GUID: no conversion
    Format128bppRGBAFloat,
    Format64bppRGBAHalf,
    Format64bppRGBA,  // (png) RGBA16, gray+alpha 16, 16-bit with tRNS
    Format32bppRGBA,
    Format32bppBGRA,  // (png) RGBA8, gray+alpha 8, 8-bit or less with tRNS
    Format32bppBGR,
    Format32bppRGBA1010102XR,
    Format32bppRGBA1010102,
    Format16bppBGRA5551,
    Format16bppBGR565,
    Format32bppGrayFloat,
    Format16bppGrayHalf,
    Format16bppGray,  // (png) gray 16
    Format8bppGray,   // (png) gray 8
    Format8bppAlpha,
    FormatBlackWhite,  // (png) gray 1
    Format96bppRGBFloat,
    Format96bppRGBFixedPoint,
    Format1bppIndexed,  // (png) palette 1, 2, 4, 8
    Format2bppIndexed,
    Format4bppIndexed,
    Format8bppIndexed,
    Format2bppGray,  // (png) gray 2, 4
    Format4bppGray,
    Format16bppGrayFixedPoint,
    Format32bppGrayFixedPoint,
    Format16bppBGR555,
    Format32bppBGR101010,
    Format24bppBGR,  // (png) RGB8
    Format24bppRGB,
    Format32bppPBGRA,
    Format32bppPRGBA,
    Format48bppRGB,  // (png) RGB16
    Format48bppBGR,
    Format64bppBGRA,
    Format64bppPRGBA,
    Format64bppPBGRA,
    Format48bppRGBFixedPoint,
    Format48bppBGRFixedPoint,
    Format64bppRGBAFixedPoint,
    Format64bppBGRAFixedPoint,
    Format64bppRGBFixedPoint,
    Format64bppRGBHalf,
    Format48bppRGBHalf,
    Format128bppPRGBAFloat,
    Format128bppRGBFloat,
    Format128bppRGBAFixedPoint,
    Format128bppRGBFixedPoint,
    Format32bppRGBE,
    Format32bppCMYK,
    Format64bppCMYK,
    Format40bppCMYKAlpha,
    Format80bppCMYKAlpha,
    Format32bppRGB,
    Format64bppRGB,
    Format64bppPRGBAHalf,
};

// Bits of one pixel in the format; 0 for None.
uint32_t wicBitsPerPixel(WicPixelFormat format);

enum class ContainerFormat : uint8_t { Png };

} // namespace host
