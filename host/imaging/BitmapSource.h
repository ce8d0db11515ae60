// Anything pixels can be copied from: a decoded frame or a format converter.
#pragma once

#include "host/imaging/WicTypes.h"

#include <cstddef>
#include <cstdint>

namespace host {

class BitmapSource {
public:
    virtual ~BitmapSource() = default;

    virtual HResult getSize(uint32_t& width, uint32_t& height) const = 0;
    virtual HResult getPixelFormat(WicPixelFormat& format) const = 0;
    // Copies the whole image, one row every `stride` bytes, into a buffer of
    // `bufferSize` bytes. E_INVALIDARG for a null buffer or a stride shorter
    // than a row; WINCODEC_ERR_INSUFFICIENTBUFFER when the rows do not fit.
    virtual HResult copyPixels(size_t stride, size_t bufferSize, uint8_t* buffer) const = 0;
};

} // namespace host
