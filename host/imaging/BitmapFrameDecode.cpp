/*
 * Answers size, format and colour-space queries from the header already read into the source, and
 * decodes pixels anew on each copyPixels call.
 */
#include "host/imaging/BitmapFrameDecode.h"

namespace host {

HResult BitmapFrameDecode::getSize(uint32_t& width, uint32_t& height) const
{
    width = source_.header.width;
    height = source_.header.height;
    return hr::S_OK;
}

HResult BitmapFrameDecode::getPixelFormat(WicPixelFormat& format) const
{
    format = source_.header.nativeFormat;
    return hr::S_OK;
}

HResult BitmapFrameDecode::copyPixels(size_t stride, size_t bufferSize, uint8_t* buffer) const
{
    return decodePngPixels(source_, source_.header.nativeFormat, stride, bufferSize, buffer);
}

// Leaves intent untouched when there is no sRGB chunk, so read it only on S_OK.
HResult BitmapFrameDecode::getSrgbRenderingIntent(uint8_t& intent) const
{
    if (!source_.header.hasSrgb) {
        return hr::WINCODEC_ERR_PROPERTYNOTFOUND;
    }
    intent = source_.header.renderingIntent;
    return hr::S_OK;
}

} // namespace host
