/*
 * Turns a list of encoded images into slices of one common size and format. The first pass decodes
 * everything, because the target size and format are settled only by the last image; the second
 * checks and fits each image, then records where its pixels lie. The slices only point into the
 * decoded images held beside them, so they are valid until the next build or release.
 */
#include "engine/graphics/TextureSlices.h"

#include "engine/graphics/ImageDecoding.h"
#include "engine/io/Log.h"
#include "engine/util/WideText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void logImageError(std::string_view name, const std::wstring& detail)
{
    if (Log* log = Log::getInstance()) {
        log->writeLabeled(L"Decode image ERROR! : ", widen(name) + L" " + detail);
    }
}

} // namespace

host::HResult TextureSlices::build(std::span<const ImageFile> files)
{
    // Clearing first means that even an empty list drops the previous build.
    release();
    if (files.empty()) {
        return host::hr::E_FAIL;
    }
    images_.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // Each call gets the same metadata_, so the last image's values are what remain for the
        // second pass.
        const host::HResult result =
            loadImageFromMemory(files[i].data, files[i].size, 0, &metadata_, images_[i]);
        if (host::hr::failed(result)) {
            logImageError(files[i].name, L"(" + hex32(static_cast<uint32_t>(result)) + L")");
            release();
            return result;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const host::HResult result = fitToArraySize(images_[i], files[i].name);
        if (host::hr::failed(result)) {
            release();
            return result;
        }
        // Taken only after fitting, which may replace the image and with it the pixel memory.
        const ImagePlane* plane = images_[i].getImage(0, 0);
        slices_.push_back(SliceData{plane->pixels, plane->rowPitch, plane->slicePitch});
    }
    return host::hr::S_OK;
}

void TextureSlices::release()
{
    images_.clear();
    slices_.clear();
    metadata_ = ImageMetadata{};
}

host::HResult TextureSlices::fitToArraySize(DecodedImage& image, std::string_view name) const
{
    const ImagePlane& source = *image.getImage(0, 0);
    const uint32_t bits = host::bitsPerPixel(source.format);
    const uint32_t arrayBits = host::bitsPerPixel(metadata_.format);
    if (bits != arrayBits) {
        logImageError(name, L"has " + std::to_wstring(bits) + L" bits per pixel, the list " +
                                std::to_wstring(arrayBits));
        return host::hr::E_FAIL;
    }
    // Same size is not enough: the array reads every slice in its own
    // channel order and colour space (RGB and RGBA files decode to different
    // channel orders, sRGB ones to sRGB formats).
    if (source.format != metadata_.format) {
        logImageError(name, L"has pixel format " + std::to_wstring(static_cast<uint32_t>(source.format)) +
                                L", the list " + std::to_wstring(static_cast<uint32_t>(metadata_.format)));
        return host::hr::E_FAIL;
    }
    if (source.width == metadata_.width && source.height == metadata_.height) {
        return host::hr::S_OK;
    }
    // Every slice is read with the array's pitches: copy what overlaps into
    // an image of the array's size, whose other pixels stay zero (transparent).
    DecodedImage fitted;
    const host::HResult result =
        fitted.initialize2D(source.format, metadata_.width, metadata_.height, 1, 1);
    if (host::hr::failed(result)) {
        return result;
    }
    const ImagePlane& target = *fitted.getImage(0, 0);
    // The smaller pitch and height crop or pad: a 100x40 source at 4 bytes per pixel with tightly
    // packed rows, fitted to 64x64, copies 256 bytes from each of 40 rows and leaves the last 24
    // rows zero.
    const size_t rowBytes = std::min(source.rowPitch, target.rowPitch);
    const uint32_t rows = std::min(source.height, target.height);
    for (uint32_t y = 0; y < rows; ++y) {
        std::memcpy(target.pixels + y * target.rowPitch, source.pixels + y * source.rowPitch, rowBytes);
    }
    // This must come last, since source still refers into the image being replaced.
    image = std::move(fitted);
    return host::hr::S_OK;
}
