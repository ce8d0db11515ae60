// The one frame of a decoded PNG: its size, its native pixel format and its
// colour-space metadata.
#pragma once

#include "host/imaging/BitmapSource.h"
#include "host/imaging/PngCodec.h"

namespace host {

class BitmapFrameDecode final : public BitmapSource {
public:
    explicit BitmapFrameDecode(const PngSource& source) : source_(source) {}

    HResult getSize(uint32_t& width, uint32_t& height) const override;
    HResult getPixelFormat(WicPixelFormat& format) const override;
    HResult copyPixels(size_t stride, size_t bufferSize, uint8_t* buffer) const override;

    // The "/sRGB/RenderingIntent" query: S_OK with the chunk's value when the
    // file has an sRGB chunk before its image data, else
    // WINCODEC_ERR_PROPERTYNOTFOUND.
    HResult getSrgbRenderingIntent(uint8_t& intent) const;

    const PngSource& source() const { return source_; }

private:
    PngSource source_;
};

} // namespace host
