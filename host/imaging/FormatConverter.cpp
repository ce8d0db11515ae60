/*
 * Pairs a frame's PNG source with a target format and lets the PNG decoder produce that format
 * directly, with no intermediate image. The optional source doubles as the initialized flag that
 * the other methods test.
 */
#include "host/imaging/FormatConverter.h"

namespace host {

bool FormatConverter::canConvert(const BitmapFrameDecode& frame, WicPixelFormat target)
{
    return pngCanDecodeAs(frame.source().header, target);
}

HResult FormatConverter::initialize(const BitmapFrameDecode& frame, WicPixelFormat target)
{
    // Only a successful call sets source_, so after an unsupported format the same converter can
    // be initialized again with another target.
    if (source_) {
        return hr::WINCODEC_ERR_WRONGSTATE;
    }
    if (!canConvert(frame, target)) {
        return hr::WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    }
    // Copies the source description, so the frame object may go away, but the PNG bytes must still
    // outlive the converter.
    source_ = frame.source();
    target_ = target;
    return hr::S_OK;
}

HResult FormatConverter::getSize(uint32_t& width, uint32_t& height) const
{
    if (!source_) {
        return hr::WINCODEC_ERR_NOTINITIALIZED;
    }
    width = source_->header.width;
    height = source_->header.height;
    return hr::S_OK;
}

HResult FormatConverter::getPixelFormat(WicPixelFormat& format) const
{
    if (!source_) {
        return hr::WINCODEC_ERR_NOTINITIALIZED;
    }
    format = target_;
    return hr::S_OK;
}

HResult FormatConverter::copyPixels(size_t stride, size_t bufferSize, uint8_t* buffer) const
{
    if (!source_) {
        return hr::WINCODEC_ERR_NOTINITIALIZED;
    }
    return decodePngPixels(*source_, target_, stride, bufferSize, buffer);
}

} // namespace host
