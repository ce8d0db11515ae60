// The pixels of one decoded image: planes (one per array item and mip
// level) over one 16-byte aligned block of memory. The game holds one plane.
#pragma once

#include "engine/graphics/ImageMetadata.h"

#include "host/imaging/WicTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct ImagePlane {
    uint32_t width = 0;
    uint32_t height = 0;
    host::Format format = host::Format::Unknown;
    size_t rowPitch = 0;
    size_t slicePitch = 0;
    uint8_t* pixels = nullptr;
};

class DecodedImage {
public:
    DecodedImage() = default;
    DecodedImage(DecodedImage&&) = default;
    DecodedImage& operator=(DecodedImage&&) = default;

    // E_INVALIDARG for a format outside 1-99 and 115 or of unknown size, a
    // zero width, height or array size, a mip count that does not fit the
    // size, or pitches too large to address. The pixels start zeroed.
    host::HResult initialize2D(host::Format format, uint32_t width, uint32_t height,
                               uint32_t arraySize, uint32_t mipLevels);
    void release();

    const ImageMetadata& getMetadata() const { return metadata_; }
    size_t getPlaneCount() const { return planeCount_; }
    const ImagePlane* getImage(uint32_t mip, uint32_t item) const;
    const ImagePlane* getImages() const { return planes_.get(); }
    uint8_t* getPixels() const { return pixels_.get(); }
    size_t getPixelsSize() const { return totalBytes_; }

private:
    struct AlignedFree {
        void operator()(uint8_t* p) const;
    };

    size_t planeCount_ = 0;
    size_t totalBytes_ = 0;
    ImageMetadata metadata_;
    std::unique_ptr<ImagePlane[]> planes_;
    std::unique_ptr<uint8_t, AlignedFree> pixels_;
};
