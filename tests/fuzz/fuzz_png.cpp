// Feeds arbitrary bytes to the PNG decoder the way an image list does.
#include "engine/graphics/ImageDecoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keep a claimed size from allocating more than the fuzzer allows.
    static const bool limited = [] {
        getImagingFactory()->setMaxImageSide(1024);
        getImagingFactory()->setChecksumsIgnored(true);
        return true;
    }();
    (void)limited;
    ImageMetadata metadata;
    DecodedImage image;
    loadImageFromMemory(data, size, 0, &metadata, image);
    return 0;
}
