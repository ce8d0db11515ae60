// The PNG side of the imaging stand-in: what the file's header says, and
// decoding its pixels into one of the WIC formats a PNG can produce. Only
// PngCodecPng.cpp talks to libpng.
#pragma once

#include "host/imaging/WicTypes.h"

#include <cstddef>
#include <cstdint>

namespace host {

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;  // the IHDR colour type: 0 gray, 2 RGB, 3 palette, 4 gray+alpha, 6 RGBA
    bool hasTransparency = false;  // a tRNS chunk
    bool hasSrgb = false;          // an sRGB chunk before the first IDAT
    uint8_t renderingIntent = 0;   // its value, when hasSrgb
    WicPixelFormat nativeFormat = WicPixelFormat::None;
};

// The memory a decoder reads; the caller keeps it alive as long as the
// decoder, its frames and converters live (as WIC's memory streams do).
struct PngSource {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    PngHeader header;
    bool ignoreChecksums = false;  // fuzzing only: reach past damaged CRCs
};

// True when the bytes start with the PNG signature.
bool isPngSignature(const uint8_t* bytes, size_t size);

// The WIC format a decoder reports for a PNG of this colour type, bit depth
// and transparency; None for a combination PNG does not allow.
WicPixelFormat pngNativeFormat(uint8_t colorType, uint8_t bitDepth, bool hasTransparency);

// Reads the chunks up to the first IDAT. Refuses a width or height above
// maxSide with WINCODEC_ERR_IMAGESIZEOUTOFRANGE before anything is decoded.
HResult readPngHeader(const PngSource& source, uint32_t maxSide, PngHeader& header);

// True when the pixels of the source can be produced in `format`: its own
// format, or one of the conversions the engine asks for.
bool pngCanDecodeAs(const PngHeader& header, WicPixelFormat format);

// Decodes the whole image into `buffer` as `format`, one row every `stride`
// bytes. Checks the stride and the buffer size against the image first.
HResult decodePngPixels(const PngSource& source, WicPixelFormat format, size_t stride,
                        size_t bufferSize, uint8_t* buffer);

} // namespace host
