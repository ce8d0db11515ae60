// The imaging factory: makes decoders from memory and format converters.
// Only PNG is known; any other data is "component not found".
#pragma once

#include "host/imaging/BitmapDecoder.h"
#include "host/imaging/FormatConverter.h"

#include <memory>

namespace host {

class ImagingFactory {
public:
    static constexpr uint32_t kDefaultMaxImageSide = 16384;

    // Our factory offers everything the version-2 interface adds.
    uint32_t version() const { return 2; }

    // The largest width or height a decoder accepts; the GPU's texture limit
    // when the renderer knows it. Larger images are refused before any
    // pixel memory exists.
    void setMaxImageSide(uint32_t side) { maxImageSide_ = side; }
    uint32_t maxImageSide() const { return maxImageSide_; }

    // Lets a fuzzer reach past damaged chunk and zlib checksums. The game
    // never sets it.
    void setChecksumsIgnored(bool ignored) { checksumsIgnored_ = ignored; }

    // Reads the header now and the pixels at copyPixels time; the bytes must
    // outlive the decoder and everything made from it. E_INVALIDARG for null
    // or empty bytes, WINCODEC_ERR_COMPONENTNOTFOUND for anything but PNG,
    // WINCODEC_ERR_IMAGESIZEOUTOFRANGE above the side limit and
    // WINCODEC_ERR_BADHEADER for a damaged header.
    HResult createDecoderFromMemory(const uint8_t* bytes, size_t size,
                                    std::unique_ptr<BitmapDecoder>& decoder) const;
    HResult createFormatConverter(std::unique_ptr<FormatConverter>& converter) const;

private:
    uint32_t maxImageSide_ = kDefaultMaxImageSide;
    bool checksumsIgnored_ = false;
};

} // namespace host
