// Converts a frame's pixels to another WIC format while copying them. Knows
// the conversions a PNG needs: indexed and 24bppBGR to 32bppRGBA, 48bppRGB
// to 64bppRGBA, and 1, 2 and 4-bit gray to 8bppGray.
#pragma once

#include "host/imaging/BitmapFrameDecode.h"

#include <optional>

namespace host {

class FormatConverter final : public BitmapSource {
public:
    // Always no dithering, no palette, alpha threshold 0, custom palette: the
    // only settings the engine uses. WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT for
    // a pair we cannot convert; WINCODEC_ERR_WRONGSTATE when called twice.
    HResult initialize(const BitmapFrameDecode& frame, WicPixelFormat target);
    static bool canConvert(const BitmapFrameDecode& frame, WicPixelFormat target);

    // WINCODEC_ERR_NOTINITIALIZED before initialize.
    HResult getSize(uint32_t& width, uint32_t& height) const override;
    HResult getPixelFormat(WicPixelFormat& format) const override;
    HResult copyPixels(size_t stride, size_t bufferSize, uint8_t* buffer) const override;

private:
    std::optional<PngSource> source_;
    WicPixelFormat target_ = WicPixelFormat::None;
};

} // namespace host
