/*
 * Feeds PNG bytes and unusable input to loadImageFromMemory and checks the texture format,
 * metadata and pixels that come out. Further tests call the helpers directly: determineImageFormat
 * picks a texture format and a conversion target, makeSrgbFormat swaps in the sRGB form, and
 * computePitch, countMipLevels and DecodedImage::initialize2D size and lay out the memory. The
 * tests share no fixture, and the expected results for the PNG kinds come from the table in
 * pngCases().
 */
#include "tests/support/PngCases.h"
#include "tests/support/PngFixture.h"

#include "engine/graphics/ImageDecoding.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using host::WicPixelFormat;
namespace hr = host::hr;

// The case table holds formats as plain numbers, and GoogleTest prints a number more readably than
// a scoped enum.
uint32_t number(host::Format f) { return static_cast<uint32_t>(f); }

TEST(ImageDecoding, EveryPngKindGetsItsTextureFormatAndPixels)
{
    for (const fixture::PngCase& c : fixture::pngCases()) {
        for (bool srgb : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (srgb ? " sRGB" : ""));
            // A copy, so that the sRGB mark does not reach the shared case.
            fixture::PngSpec spec = c.spec;
            if (srgb) {
                spec.srgbIntent = 0;  // any intent counts
            }
            const std::vector<uint8_t> png = fixture::encodePng(spec);
            ImageMetadata metadata;
            DecodedImage image;
            ASSERT_EQ(loadImageFromMemory(png.data(), png.size(), 0, &metadata, image), hr::S_OK);
            // Only the format depends on the sRGB mark. The pixels below are compared with the
            // same bytes in both passes, so the mark must not lead to a conversion of the values.
            EXPECT_EQ(number(metadata.format), srgb ? c.textureFormatSrgb : c.textureFormat);
            EXPECT_EQ(metadata.width, c.spec.width);
            EXPECT_EQ(metadata.height, c.spec.height);
            EXPECT_EQ(metadata.depth, 1u);
            EXPECT_EQ(metadata.arraySize, 1u);
            EXPECT_EQ(metadata.mipLevels, 1u);
            EXPECT_EQ(metadata.dimension, 3u);

            const ImagePlane* plane = image.getImage(0, 0);
            ASSERT_NE(plane, nullptr);
            // The pixel memory starts on a 16-byte boundary, as aligned SSE loads need.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(plane->pixels) % 16, 0u);
            EXPECT_EQ(plane->rowPitch * plane->height, plane->slicePitch);
            // The whole slice is compared and not just the visible part of each row, so the
            // expected bytes have to include whatever the row pitch covers.
            const std::vector<uint8_t> pixels(plane->pixels, plane->pixels + plane->slicePitch);
            EXPECT_EQ(pixels, c.convertedBytes);
        }
    }
}

TEST(ImageDecoding, RefusedBytesLeaveTheImageEmptyAndTheMetadataAlone)
{
    const std::vector<uint8_t> good = fixture::encodePng(fixture::pngCases().front().spec);
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes also damages the chunk before it.
    // The signature is intact, which is why this is a bad image and not an unknown kind like the
    // JPEG.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1};
    struct Case {
        const char* name;
        const uint8_t* bytes;
        size_t size;
        host::HResult expected;
    } cases[] = {
        {"null", nullptr, 16, hr::E_INVALIDARG},
        {"empty", good.data(), 0, hr::E_INVALIDARG},
        {"jpeg", jpeg, sizeof jpeg, hr::WINCODEC_ERR_COMPONENTNOTFOUND},
        {"truncated", truncated.data(), truncated.size(), hr::WINCODEC_ERR_BADIMAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        // The image is filled first, so that an empty one afterwards proves it was cleared. The
        // call also shows that the metadata pointer may be null.
        ASSERT_EQ(loadImageFromMemory(good.data(), good.size(), 0, nullptr, image), hr::S_OK);
        ImageMetadata metadata;
        // A marker value: any write to the metadata on a failed load would replace it.
        metadata.width = 77;
        EXPECT_EQ(loadImageFromMemory(c.bytes, c.size, 0, &metadata, image), c.expected);
        EXPECT_EQ(metadata.width, 77u);
        if (c.expected != hr::E_INVALIDARG) {  // refused before the image is touched
            EXPECT_EQ(image.getPixels(), nullptr);
            EXPECT_EQ(image.getPlaneCount(), 0u);
        }
    }
}

TEST(ImageDecoding, FormatTablesPickFormatAndConversion)
{
    // A target of None means the pixels can be used as they are. Otherwise they have to be
    // converted to the target, which matches the texture format: 24-bit BGR has no DXGI
    // counterpart and is widened to 32-bit RGBA.
    struct Case {
        WicPixelFormat wic;
        host::Format dxgi;
        WicPixelFormat target;
    } cases[] = {
        {WicPixelFormat::Format32bppBGRA, host::Format::B8G8R8A8_UNORM, WicPixelFormat::None},
        {WicPixelFormat::Format128bppRGBAFloat, host::Format::R32G32B32A32_FLOAT, WicPixelFormat::None},
        {WicPixelFormat::Format8bppAlpha, host::Format::A8_UNORM, WicPixelFormat::None},
        {WicPixelFormat::FormatBlackWhite, host::Format::R8_UNORM, WicPixelFormat::Format8bppGray},
        {WicPixelFormat::Format8bppIndexed, host::Format::R8G8B8A8_UNORM, WicPixelFormat::Format32bppRGBA},
        {WicPixelFormat::Format24bppBGR, host::Format::R8G8B8A8_UNORM, WicPixelFormat::Format32bppRGBA},
        {WicPixelFormat::Format48bppRGB, host::Format::R16G16B16A16_UNORM, WicPixelFormat::Format64bppRGBA},
        {WicPixelFormat::Format16bppGrayFixedPoint, host::Format::R16_FLOAT, WicPixelFormat::Format16bppGrayHalf},
        {WicPixelFormat::Format32bppRGBE, host::Format::R32G32B32A32_FLOAT, WicPixelFormat::Format128bppRGBAFloat},
        {WicPixelFormat::Format80bppCMYKAlpha, host::Format::R16G16B16A16_UNORM, WicPixelFormat::Format64bppRGBA},
        {WicPixelFormat::Format64bppPRGBAHalf, host::Format::R16G16B16A16_FLOAT, WicPixelFormat::Format64bppRGBAHalf},
        {WicPixelFormat::None, host::Format::Unknown, WicPixelFormat::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wic));
        // Starts with a value no row expects, so even None has to be written by the call.
        WicPixelFormat target = WicPixelFormat::Format8bppAlpha;
        EXPECT_EQ(determineImageFormat(c.wic, 0, target), c.dxgi);
        EXPECT_EQ(target, c.target);
    }
}

TEST(ImageDecoding, VersionTwoFactoryKeepsThreeChannelFloat)
{
    ASSERT_NE(getImagingFactory(), nullptr);
    // The results below hold for a version 2 factory, so the test stops here if there is none.
    ASSERT_TRUE(isImagingFactoryVersion2());
    WicPixelFormat target = WicPixelFormat::None;
    EXPECT_EQ(determineImageFormat(WicPixelFormat::Format96bppRGBFloat, 0, target),
              host::Format::R32G32B32_FLOAT);
    EXPECT_EQ(target, WicPixelFormat::None);
    // Fixed point still needs a conversion, but to three-channel float, with no fourth channel
    // added.
    EXPECT_EQ(determineImageFormat(WicPixelFormat::Format96bppRGBFixedPoint, 0, target),
              host::Format::R32G32B32_FLOAT);
    EXPECT_EQ(target, WicPixelFormat::Format96bppRGBFloat);
}

TEST(ImageFormat, SrgbFormsOnlyForEightBitAndBlockFormats)
{
    // The last three rows come back unchanged: two formats without an sRGB form and one that
    // already is sRGB, so applying the function twice does no harm.
    const std::pair<host::Format, host::Format> cases[] = {
        {host::Format::R8G8B8A8_UNORM, host::Format::R8G8B8A8_UNORM_SRGB},
        {host::Format::B8G8R8A8_UNORM, host::Format::B8G8R8A8_UNORM_SRGB},
        {host::Format::B8G8R8X8_UNORM, host::Format::B8G8R8X8_UNORM_SRGB},
        {host::Format::BC1_UNORM, host::Format::BC1_UNORM_SRGB},
        {host::Format::BC2_UNORM, host::Format::BC2_UNORM_SRGB},
        {host::Format::BC3_UNORM, host::Format::BC3_UNORM_SRGB},
        {host::Format::BC7_UNORM, host::Format::BC7_UNORM_SRGB},
        {host::Format::R16G16B16A16_UNORM, host::Format::R16G16B16A16_UNORM},
        {host::Format::R8_UNORM, host::Format::R8_UNORM},
        {host::Format::R8G8B8A8_UNORM_SRGB, host::Format::R8G8B8A8_UNORM_SRGB},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(makeSrgbFormat(in), out) << number(in);
    }
}

TEST(ImageFormat, PitchesAndMipCountsStayInRange)
{
    size_t row = 0, slice = 0;
    // Rows are rounded up to whole bytes: 9 pixels of 1 bit take 2 bytes, and 3 rows take 6.
    ASSERT_TRUE(computePitch(host::Format::R1_UNORM, 9, 3, row, slice));
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(slice, 6u);
    ASSERT_TRUE(computePitch(host::Format::R32G32B32_FLOAT, 3, 2, row, slice));
    EXPECT_EQ(row, 36u);
    // Sized by the host's table, like the GPU layer: formats no decode makes too.
    ASSERT_TRUE(computePitch(host::Format::R32G32_FLOAT, 3, 2, row, slice));
    EXPECT_EQ(row, 24u);
    ASSERT_TRUE(computePitch(host::Format::R32_UINT, 3, 2, row, slice));
    EXPECT_EQ(slice, 24u);
    // A row is 16384 x 16 = 2^18 bytes, and 2^14 rows make 2^32, one more than 32 bits can hold.
    ASSERT_TRUE(computePitch(host::Format::R32G32B32A32_FLOAT, 16384, 16384, row, slice));
    EXPECT_EQ(slice, size_t{1} << 32) << "past 32 bits";
    EXPECT_FALSE(computePitch(host::Format::R32G32B32A32_FLOAT, 0xFFFFFFFFu, 0xFFFFFFFFu, row, slice))
        << "2^36-byte rows times 2^32 rows pass 64 bits";
    // Block-compressed formats are refused, although makeSrgbFormat() knows them.
    EXPECT_FALSE(computePitch(host::Format::BC1_UNORM, 4, 4, row, slice));

    uint32_t mips = 0;
    // Zero asks for the full chain, counted on the longer side: 512 halves down to 1 in 10 levels,
    // even with a height of 1.
    ASSERT_TRUE(countMipLevels(512, 1, mips));
    EXPECT_EQ(mips, 10u);
    mips = 10;
    EXPECT_TRUE(countMipLevels(1, 512, mips));
    // A count that is not zero is a request to check. For a longest side of 512, 10 is the most
    // that fits, so 11 is refused.
    mips = 11;
    EXPECT_FALSE(countMipLevels(512, 512, mips));
}

TEST(DecodedImage, InitializeRefusesBadArgumentsAndLaysOutPlanes)
{
    DecodedImage image;
    // Each row breaks one rule. The row with 4 mips fails because a 4 x 4 image has only three
    // levels: 4, 2 and 1.
    const struct {
        host::Format format;
        uint32_t width, height, items, mips;
    } refused[] = {
        {host::Format::Unknown, 4, 4, 1, 1},
        {static_cast<host::Format>(100), 4, 4, 1, 1},
        {host::Format::BC1_UNORM, 4, 4, 1, 1},  // a size our decoder never makes
        {host::Format::R8_UNORM, 0, 4, 1, 1},
        {host::Format::R8_UNORM, 4, 0, 1, 1},
        {host::Format::R8_UNORM, 4, 4, 0, 1},
        {host::Format::R8_UNORM, 4, 4, 1, 4},
        {host::Format::R32G32B32A32_FLOAT, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(image.initialize2D(r.format, r.width, r.height, r.items, r.mips), hr::E_INVALIDARG)
            << number(r.format) << " " << r.width << "x" << r.height;
    }

    ASSERT_EQ(image.initialize2D(host::Format::R8G8B8A8_UNORM, 4, 2, 2, 0), hr::S_OK);
    EXPECT_EQ(image.getMetadata().mipLevels, 3u);
    EXPECT_EQ(image.getPlaneCount(), 6u);
    // Per item the levels are 4 x 2, 2 x 1 and 1 x 1 at 4 bytes a pixel, so 32 + 8 + 4 = 44 bytes,
    // and two items take 88 with no gaps.
    EXPECT_EQ(image.getPixelsSize(), 2u * (32 + 8 + 4));
    const ImagePlane* smallest = image.getImage(2, 1);
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->width, 1u);
    EXPECT_EQ(smallest->height, 1u);
    // The last level of the last item ends exactly where the memory ends, so the planes lie item
    // by item, with the levels of each from large to small.
    EXPECT_EQ(smallest->pixels + smallest->slicePitch, image.getPixels() + image.getPixelsSize());
    // The first index is the level and the second the item. One past the end of either gives null
    // instead of a neighbouring plane.
    EXPECT_EQ(image.getImage(3, 0), nullptr);
    EXPECT_EQ(image.getImage(0, 2), nullptr);
}

} // namespace
