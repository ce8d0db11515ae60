/*
 * Turns an encoded image held in memory into pixels laid out in a texture format. Loading opens
 * the first frame, reads its size and pixel format, chooses the texture format together with an
 * optional conversion target, then copies the pixels, through a converter when a target was set.
 * Format and target travel as a pair from the metadata step to the copy step, so they must stay in
 * agreement. The factory and its version flag are shared state, and the flag steers the format
 * choice, so the factory has to be obtained before formats are determined.
 */
#include "engine/graphics/ImageDecoding.h"

#include <memory>

namespace {

using host::WicPixelFormat;
namespace hr = host::hr;

// A pair whose pixels can be copied as they are, with no converter. The format lookup returns the
// first match.
struct FormatRow {
    WicPixelFormat wic;
    host::Format dxgi;
};

// Pixel formats with a texture equivalent, in search order.
constexpr FormatRow wicFormatTable[] = {
    {WicPixelFormat::Format128bppRGBAFloat, host::Format::R32G32B32A32_FLOAT},
    {WicPixelFormat::Format64bppRGBAHalf, host::Format::R16G16B16A16_FLOAT},
    {WicPixelFormat::Format64bppRGBA, host::Format::R16G16B16A16_UNORM},
    {WicPixelFormat::Format32bppRGBA, host::Format::R8G8B8A8_UNORM},
    {WicPixelFormat::Format32bppBGRA, host::Format::B8G8R8A8_UNORM},
    {WicPixelFormat::Format32bppBGR, host::Format::B8G8R8X8_UNORM},
    {WicPixelFormat::Format32bppRGBA1010102XR, host::Format::R10G10B10_XR_BIAS_A2_UNORM},
    {WicPixelFormat::Format32bppRGBA1010102, host::Format::R10G10B10A2_UNORM},
    {WicPixelFormat::Format16bppBGRA5551, host::Format::B5G5R5A1_UNORM},
    {WicPixelFormat::Format16bppBGR565, host::Format::B5G6R5_UNORM},
    {WicPixelFormat::Format32bppGrayFloat, host::Format::R32_FLOAT},
    {WicPixelFormat::Format16bppGrayHalf, host::Format::R16_FLOAT},
    {WicPixelFormat::Format16bppGray, host::Format::R16_UNORM},
    {WicPixelFormat::Format8bppGray, host::Format::R8_UNORM},
    {WicPixelFormat::Format8bppAlpha, host::Format::A8_UNORM},
    {WicPixelFormat::FormatBlackWhite, host::Format::R1_UNORM},
};

// Each target must itself be found by lookUpFormat, because the texture format is looked up from
// the target. A row whose target has no entry there would make the source format unsupported.
struct ConversionRow {
    WicPixelFormat source;
    WicPixelFormat target;
};

// Pixel formats that are converted first, in search order.
constexpr ConversionRow wicConversionTable[] = {
    {WicPixelFormat::Format1bppIndexed, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format2bppIndexed, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format4bppIndexed, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format8bppIndexed, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format2bppGray, WicPixelFormat::Format8bppGray},
    {WicPixelFormat::Format4bppGray, WicPixelFormat::Format8bppGray},
    {WicPixelFormat::Format16bppGrayFixedPoint, WicPixelFormat::Format16bppGrayHalf},
    {WicPixelFormat::Format32bppGrayFixedPoint, WicPixelFormat::Format32bppGrayFloat},
    {WicPixelFormat::Format16bppBGR555, WicPixelFormat::Format16bppBGRA5551},
    {WicPixelFormat::Format32bppBGR101010, WicPixelFormat::Format32bppRGBA1010102},
    {WicPixelFormat::Format24bppBGR, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format24bppRGB, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format32bppPBGRA, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format32bppPRGBA, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format48bppRGB, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format48bppBGR, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format64bppBGRA, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format64bppPRGBA, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format64bppPBGRA, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format48bppRGBFixedPoint, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format48bppBGRFixedPoint, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format64bppRGBAFixedPoint, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format64bppBGRAFixedPoint, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format64bppRGBFixedPoint, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format64bppRGBHalf, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format48bppRGBHalf, WicPixelFormat::Format64bppRGBAHalf},
    {WicPixelFormat::Format128bppPRGBAFloat, WicPixelFormat::Format128bppRGBAFloat},
    {WicPixelFormat::Format128bppRGBFloat, WicPixelFormat::Format128bppRGBAFloat},
    {WicPixelFormat::Format128bppRGBAFixedPoint, WicPixelFormat::Format128bppRGBAFloat},
    {WicPixelFormat::Format128bppRGBFixedPoint, WicPixelFormat::Format128bppRGBAFloat},
    {WicPixelFormat::Format32bppRGBE, WicPixelFormat::Format128bppRGBAFloat},
    {WicPixelFormat::Format32bppCMYK, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format64bppCMYK, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format40bppCMYKAlpha, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format80bppCMYKAlpha, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format32bppRGB, WicPixelFormat::Format32bppRGBA},
    {WicPixelFormat::Format64bppRGB, WicPixelFormat::Format64bppRGBA},
    {WicPixelFormat::Format64bppPRGBAHalf, WicPixelFormat::Format64bppRGBAHalf},
};

host::ImagingFactory* imagingFactory = nullptr;
// Stays false until getImagingFactory has created the factory, so format choices made before that
// take the paths for older versions.
bool imagingFactoryVersion2 = false;

host::Format lookUpFormat(WicPixelFormat format)
{
    for (const FormatRow& row : wicFormatTable) {
        if (row.wic == format) {
            return row.dxgi;
        }
    }
    // Kept out of the table because the answer depends on the factory at run time, while the table
    // is constant.
    if (format == WicPixelFormat::Format96bppRGBFloat && imagingFactoryVersion2) {
        return host::Format::R32G32B32_FLOAT;
    }
    return host::Format::Unknown;
}

} // namespace

host::ImagingFactory* getImagingFactory()
{
    if (imagingFactory == nullptr) {
        // Never freed: the factory lives for the whole run.
        imagingFactory = new (std::nothrow) host::ImagingFactory();
        imagingFactoryVersion2 = imagingFactory != nullptr && imagingFactory->version() >= 2;
    }
    return imagingFactory;
}

bool isImagingFactoryVersion2()
{
    return imagingFactoryVersion2;
}

// Returns the texture format and sets target to the pixel format to convert to, or None when the
// pixels already fit. None also accompanies an Unknown result, so callers must check the returned
// format before reading target.
host::Format determineImageFormat(WicPixelFormat format, uint32_t /*flags*/, WicPixelFormat& target)
{
    target = WicPixelFormat::None;
    host::Format result = lookUpFormat(format);
    if (result == host::Format::Unknown) {
        // Needs its own branch because the target depends on the factory version: 96-bit float
        // keeps 12 bytes per pixel, while the fallback widens each pixel to 16 bytes.
        if (format == WicPixelFormat::Format96bppRGBFixedPoint) {
            if (imagingFactoryVersion2) {
                target = WicPixelFormat::Format96bppRGBFloat;
                result = host::Format::R32G32B32_FLOAT;
            } else {
                target = WicPixelFormat::Format128bppRGBAFloat;
                result = host::Format::R32G32B32A32_FLOAT;
            }
        } else {
            for (const ConversionRow& row : wicConversionTable) {
                if (row.source == format) {
                    target = row.target;
                    // For example, Format24bppBGR has no direct entry, so its row sets target to
                    // Format32bppRGBA, and this second lookup gives R8G8B8A8_UNORM.
                    result = lookUpFormat(row.target);
                    break;
                }
            }
        }
    }
    // No flag asks to keep one bit per pixel, so black-and-white widens.
    if (result == host::Format::R1_UNORM) {
        // Black-and-white matched directly, so target was still None. Setting it sends the copy
        // through the converter, which is needed because the image is now allocated with one byte
        // per pixel instead of one bit.
        target = WicPixelFormat::Format8bppGray;
        result = host::Format::R8_UNORM;
    }
    return result;
}

// Describes the frame as a single 2D texture with one mip level. On failure the metadata may be
// partly filled, so the caller should use it only after success.
host::HResult decodeImageMetadata(uint32_t flags, const host::BitmapDecoder* decoder,
                                  const host::BitmapFrameDecode* frame, ImageMetadata& metadata,
                                  WicPixelFormat& target)
{
    if (decoder == nullptr || frame == nullptr) {
        return hr::E_POINTER;
    }
    metadata = ImageMetadata{};
    metadata.depth = 1;
    metadata.mipLevels = 1;
    metadata.dimension = ImageMetadata::kTexture2D;
    metadata.arraySize = 1;

    host::HResult result = frame->getSize(metadata.width, metadata.height);
    if (host::hr::failed(result)) {
        return result;
    }
    WicPixelFormat pixelFormat = WicPixelFormat::None;
    result = frame->getPixelFormat(pixelFormat);
    if (host::hr::failed(result)) {
        return result;
    }
    metadata.format = determineImageFormat(pixelFormat, flags, target);
    if (metadata.format == host::Format::Unknown) {
        return hr::ERROR_NOT_SUPPORTED;
    }

    // A PNG is sRGB when it has an sRGB chunk, whatever its rendering intent.
    uint8_t intent = 0;
    if (decoder->getContainerFormat() == host::ContainerFormat::Png &&
        host::hr::succeeded(frame->getSrgbRenderingIntent(intent))) {
        // Applied after the format choice, so it acts on the format the pixels have once
        // converted. The target is unchanged: only the texture format differs, not the conversion.
        metadata.format = makeSrgbFormat(metadata.format);
    }
    return hr::S_OK;
}

// Allocates the image and fills its only plane. On failure the image may remain allocated;
// loadImageFromMemory releases it.
host::HResult decodeSingleFrame(uint32_t /*flags*/, const ImageMetadata& metadata,
                                WicPixelFormat target, const host::BitmapFrameDecode* frame,
                                DecodedImage& image)
{
    // Uses the texture format already matched to target, so the plane's pitches fit the converted
    // pixels rather than the source ones.
    host::HResult result =
        image.initialize2D(metadata.format, metadata.width, metadata.height, 1, 1);
    if (host::hr::failed(result)) {
        return result;
    }
    const ImagePlane* plane = image.getImage(0, 0);
    if (plane == nullptr || frame == nullptr) {
        return hr::E_POINTER;
    }
    host::ImagingFactory* factory = getImagingFactory();
    if (factory == nullptr) {
        return hr::E_NOINTERFACE;
    }
    // The source layout already equals the texture layout, so the frame writes straight into the
    // plane.
    if (target == WicPixelFormat::None) {
        return frame->copyPixels(plane->rowPitch, plane->slicePitch, plane->pixels);
    }
    std::unique_ptr<host::FormatConverter> converter;
    result = factory->createFormatConverter(converter);
    if (host::hr::succeeded(result)) {
        result = converter->initialize(*frame, target);
    }
    // Conversion and copy run only if the step before succeeded, so the first failure is the one
    // returned.
    if (host::hr::succeeded(result)) {
        result = converter->copyPixels(plane->rowPitch, plane->slicePitch, plane->pixels);
    }
    return result;
}

// A null or empty input, or a missing factory, returns before the image is touched, so its former
// contents survive. Any later failure leaves it released.
host::HResult loadImageFromMemory(const uint8_t* bytes, size_t size, uint32_t flags,
                                  ImageMetadata* metadata, DecodedImage& image)
{
    if (bytes == nullptr || size == 0) {
        return hr::E_INVALIDARG;
    }
    // Also sets the version flag that the format choice below reads.
    host::ImagingFactory* factory = getImagingFactory();
    if (factory == nullptr) {
        return hr::E_NOINTERFACE;
    }
    image.release();

    std::unique_ptr<host::BitmapDecoder> decoder;
    std::unique_ptr<host::BitmapFrameDecode> frame;
    host::HResult result = factory->createDecoderFromMemory(bytes, size, decoder);
    if (host::hr::succeeded(result)) {
        // Only frame 0 is decoded; further frames of an animated or multi-page file are ignored.
        result = decoder->getFrame(0, frame);
    }
    if (host::hr::failed(result)) {
        return result;
    }
    ImageMetadata decoded;
    WicPixelFormat target = WicPixelFormat::None;
    result = decodeImageMetadata(flags, decoder.get(), frame.get(), decoded, target);
    if (host::hr::succeeded(result)) {
        result = decodeSingleFrame(flags, decoded, target, frame.get(), image);
    }
    if (host::hr::failed(result)) {
        // The copy can fail after the allocation, so this drops a half-filled image.
        image.release();
        return result;
    }
    // Written only on success and optional: a caller's metadata keeps its old values after a
    // failure.
    if (metadata != nullptr) {
        *metadata = decoded;
    }
    return hr::S_OK;
}
