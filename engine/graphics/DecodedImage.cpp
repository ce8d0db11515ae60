/*
 * Lays out every mip level of every array item in one zeroed, aligned pixel block, with a table of
 * planes that point into it. initialize2D() walks the sizes twice, first to add up the bytes and
 * then to place the planes, so both walks must halve the sides in the same way. getImage() relies
 * on that plane order.
 */
#include "engine/graphics/DecodedImage.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::align_val_t kPixelAlignment{16};

} // namespace

// Memory from the aligned operator new[] must go back through the operator delete[] with the same
// alignment, which the default deleter would not call.
void DecodedImage::AlignedFree::operator()(uint8_t* p) const
{
    ::operator delete[](p, kPixelAlignment);
}

host::HResult DecodedImage::initialize2D(host::Format format, uint32_t width, uint32_t height,
                                         uint32_t arraySize, uint32_t mipLevels)
{
    // Every format with a known size lies in 1-99 or is 115, so the size
    // check refuses the rest too.
    if (host::bitsPerPixel(format) == 0 || width == 0 || height == 0 ||
        arraySize == 0 || !countMipLevels(width, height, mipLevels)) {
        return host::hr::E_INVALIDARG;
    }
    // Sum the planes before allocating, so a size that cannot be addressed
    // is refused rather than wrapped.
    size_t total = 0;
    // A 4x4 image at 32 bits per pixel with 3 mip levels takes 64 + 16 + 4 = 84 bytes per item.
    for (uint32_t item = 0; item < arraySize; ++item) {
        uint32_t w = width, h = height;
        for (uint32_t mip = 0; mip < mipLevels; ++mip) {
            size_t row = 0, slice = 0;
            if (!computePitch(format, w, h, row, slice) ||
                slice > std::numeric_limits<size_t>::max() - total) {
                return host::hr::E_INVALIDARG;
            }
            total += slice;
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    const size_t planeCount = size_t{arraySize} * mipLevels;

    // The old image is dropped only once the arguments have passed, so a refused call leaves it
    // intact, while a failed allocation leaves the object empty.
    release();
    planes_.reset(new (std::nothrow) ImagePlane[planeCount]);
    pixels_.reset(static_cast<uint8_t*>(::operator new[](total, kPixelAlignment, std::nothrow)));
    if (!planes_ || !pixels_) {
        release();
        return host::hr::E_OUTOFMEMORY;
    }
    std::memset(pixels_.get(), 0, total);

    metadata_ = ImageMetadata{};
    metadata_.width = width;
    metadata_.height = height;
    metadata_.depth = 1;
    metadata_.arraySize = arraySize;
    metadata_.mipLevels = mipLevels;
    metadata_.format = format;
    metadata_.dimension = ImageMetadata::kTexture2D;
    planeCount_ = planeCount;
    totalBytes_ = total;

    uint8_t* next = pixels_.get();
    size_t index = 0;
    for (uint32_t item = 0; item < arraySize; ++item) {
        uint32_t w = width, h = height;
        for (uint32_t mip = 0; mip < mipLevels; ++mip) {
            ImagePlane& plane = planes_[index++];
            plane.width = w;
            plane.height = h;
            plane.format = format;
            // The result needs no check here, as the first walk accepted the same sizes.
            computePitch(format, w, h, plane.rowPitch, plane.slicePitch);
            plane.pixels = next;
            next += plane.slicePitch;
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    return host::hr::S_OK;
}

void DecodedImage::release()
{
    planes_.reset();
    pixels_.reset();
    planeCount_ = 0;
    totalBytes_ = 0;
    metadata_ = ImageMetadata{};
}

const ImagePlane* DecodedImage::getImage(uint32_t mip, uint32_t item) const
{
    if (mip >= metadata_.mipLevels || item >= metadata_.arraySize) {
        return nullptr;
    }
    // Planes lie item by item: with 3 mip levels, mip 1 of item 2 is plane 2 * 3 + 1 = 7.
    return &planes_[size_t{item} * metadata_.mipLevels + mip];
}
