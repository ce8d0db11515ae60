/*
 * Checks PNG data by its header before building a decoder, and makes uninitialized format
 * converters. Allocation failure comes back as E_OUTOFMEMORY, not as an exception.
 */
#include "host/imaging/ImagingFactory.h"

#include <new>

namespace host {

HResult ImagingFactory::createDecoderFromMemory(const uint8_t* bytes, size_t size,
                                                std::unique_ptr<BitmapDecoder>& decoder) const
{
    // Cleared first, so a decoder left from an earlier call does not survive a failure.
    decoder.reset();
    if (bytes == nullptr || size == 0) {
        return hr::E_INVALIDARG;
    }
    PngSource source;
    source.bytes = bytes;
    source.size = size;
    // Set before the header is read, and kept in the source so that it travels on to the frames.
    source.ignoreChecksums = checksumsIgnored_;
    const HResult result = readPngHeader(source, maxImageSide_, source.header);
    if (hr::failed(result)) {
        return result;
    }
    decoder.reset(new (std::nothrow) BitmapDecoder(source));
    return decoder ? hr::S_OK : hr::E_OUTOFMEMORY;
}

HResult ImagingFactory::createFormatConverter(std::unique_ptr<FormatConverter>& converter) const
{
    converter.reset(new (std::nothrow) FormatConverter());
    return converter ? hr::S_OK : hr::E_OUTOFMEMORY;
}

} // namespace host
