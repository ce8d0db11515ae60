/*
 * Maps a pixel format to its storage size by a plain switch, with no state. The PNG decoder
 * multiplies the result by the image width to get the bytes of a row, so a wrong entry here would
 * make its row size disagree with libpng's and the decode fail.
 */
#include "host/imaging/WicTypes.h"

namespace host {

// The size counts padding as well as colour: 32bppBGR gives 32 although its three 8-bit channels
// use 24, and 16bppBGR555 gives 16 for 15 bits of colour.
uint32_t wicBitsPerPixel(WicPixelFormat format)
{
    using F = WicPixelFormat;
    // Without a default label, a compiler can warn when a new format has no size here.
    switch (format) {
    case F::None: return 0;
    case F::FormatBlackWhite:
    case F::Format1bppIndexed: return 1;
    case F::Format2bppIndexed:
    case F::Format2bppGray: return 2;
    case F::Format4bppIndexed:
    case F::Format4bppGray: return 4;
    case F::Format8bppIndexed:
    case F::Format8bppGray:
    case F::Format8bppAlpha: return 8;
    case F::Format16bppBGRA5551:
    case F::Format16bppBGR565:
    case F::Format16bppGrayHalf:
    case F::Format16bppGray:
    case F::Format16bppGrayFixedPoint:
    case F::Format16bppBGR555: return 16;
    case F::Format24bppBGR:
    case F::Format24bppRGB: return 24;
    case F::Format32bppRGBA:
    case F::Format32bppBGRA:
    case F::Format32bppBGR:
    case F::Format32bppRGBA1010102XR:
    case F::Format32bppRGBA1010102:
    case F::Format32bppGrayFloat:
    case F::Format32bppGrayFixedPoint:
    case F::Format32bppBGR101010:
    case F::Format32bppPBGRA:
    case F::Format32bppPRGBA:
    case F::Format32bppRGBE:
    case F::Format32bppCMYK:
    case F::Format32bppRGB: return 32;
    case F::Format40bppCMYKAlpha: return 40;
    case F::Format48bppRGB:
    case F::Format48bppBGR:
    case F::Format48bppRGBFixedPoint:
    case F::Format48bppBGRFixedPoint:
    case F::Format48bppRGBHalf: return 48;
    case F::Format64bppRGBAHalf:
    case F::Format64bppRGBA:
    case F::Format64bppBGRA:
    case F::Format64bppPRGBA:
    case F::Format64bppPBGRA:
    case F::Format64bppRGBAFixedPoint:
    case F::Format64bppBGRAFixedPoint:
    case F::Format64bppRGBFixedPoint:
    case F::Format64bppRGBHalf:
    case F::Format64bppCMYK:
    case F::Format64bppRGB:
    case F::Format64bppPRGBAHalf: return 64;
    case F::Format80bppCMYKAlpha: return 80;
    case F::Format96bppRGBFloat:
    case F::Format96bppRGBFixedPoint: return 96;
    case F::Format128bppRGBAFloat:
    case F::Format128bppPRGBAFloat:
    case F::Format128bppRGBFloat:
    case F::Format128bppRGBAFixedPoint:
    case F::Format128bppRGBFixedPoint: return 128;
    }
    // Reached only by a value that is not an enumerator; it counts as no size, like None.
    return 0;
}

} // namespace host
