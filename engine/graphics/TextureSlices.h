// The decoding half of building one texture array from the images of a
// list: every file decoded in order, and every slice made exactly the size
// of the last image, which the array takes (cropped, or padded with
// transparent pixels). Images whose pixel formats differ fail the build.
#pragma once

#include "engine/graphics/DecodedImage.h"

#include <span>
#include <string_view>
#include <vector>

struct ImageFile {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::string_view name;  // for the log only
};

// One slice's initial data, laid out as the array's description says.
struct SliceData {
    const uint8_t* pixels = nullptr;
    size_t rowPitch = 0;
    size_t slicePitch = 0;
};

class TextureSlices {
public:
    // E_FAIL for no files; otherwise S_OK or the first failure (logged),
    // with nothing kept.
    host::HResult build(std::span<const ImageFile> files);
    void release();

    // The last image's metadata: the array's width, height and format.
    const ImageMetadata& metadata() const { return metadata_; }
    uint32_t count() const { return static_cast<uint32_t>(slices_.size()); }
    const SliceData* slices() const { return slices_.data(); }

private:
    host::HResult fitToArraySize(DecodedImage& image, std::string_view name) const;

    std::vector<DecodedImage> images_;
    std::vector<SliceData> slices_;
    ImageMetadata metadata_;
};
