/*
 * Encodes small PNG images in memory, decodes them again and compares sizes, formats, pixel bytes
 * and result codes. Data goes from a fixture spec through the encoder to a factory, then to a
 * decoder, its frame and, where needed, a format converter. Two helpers cover the common path: one
 * opens a file up to its first frame, the other reads a whole source into a buffer. The tests also
 * pin down when an error appears: a bad header is reported on opening, while damaged image data
 * stays unnoticed until pixels are copied.
 */
#include "tests/support/PngCases.h"
#include "tests/support/PngFixture.h"

#include "host/imaging/ImagingFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using host::WicPixelFormat;
namespace hr = host::hr;

// Keeps the decoder alive as long as its frame. Members are destroyed in reverse order, so the
// frame goes first.
struct Decoded {
    std::unique_ptr<host::BitmapDecoder> decoder;
    std::unique_ptr<host::BitmapFrameDecode> frame;
};

// Returns the first failing result. When the decoder cannot be made, out.frame is not touched.
host::HResult open(const host::ImagingFactory& factory, const std::vector<uint8_t>& png, Decoded& out)
{
    host::HResult result = factory.createDecoderFromMemory(png.data(), png.size(), out.decoder);
    if (host::hr::succeeded(result)) {
        result = out.decoder->getFrame(0, out.frame);
    }
    return result;
}

// Returns the buffer even when the copy fails, so callers must check result. Works for frames and
// converters alike, as both are bitmap sources.
std::vector<uint8_t> copyAll(const host::BitmapSource& source, host::HResult& result)
{
    uint32_t width = 0, height = 0;
    WicPixelFormat format{};
    source.getSize(width, height);
    source.getPixelFormat(format);
    // Rounds a row up to whole bytes: 5 pixels of 1 bit give (5 + 7) / 8 = 1, and 5 pixels of 32
    // bits give 167 / 8 = 20. Widening to size_t first keeps the product from wrapping at 32 bits.
    const size_t row = (size_t{host::wicBitsPerPixel(format)} * width + 7) / 8;
    // The fill value makes bytes that were not written stand out in a comparison.
    std::vector<uint8_t> bytes(row * height, 0xEE);
    result = source.copyPixels(row, bytes.size(), bytes.data());
    return bytes;
}

int asInt(WicPixelFormat f) { return static_cast<int>(f); }

TEST(ImagingFactory, EveryPngKindGivesItsFormatAndBytesWithAndWithoutSrgb)
{
    host::ImagingFactory factory;
    for (const fixture::PngCase& c : fixture::pngCases()) {
        for (bool srgb : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (srgb ? " sRGB" : ""));
            fixture::PngSpec spec = c.spec;
            if (srgb) {
                spec.srgbIntent = 2;
            }
            const std::vector<uint8_t> png = fixture::encodePng(spec);
            ASSERT_FALSE(png.empty());
            Decoded d;
            ASSERT_EQ(open(factory, png, d), hr::S_OK);
            EXPECT_EQ(d.decoder->getContainerFormat(), host::ContainerFormat::Png);

            uint32_t width = 0, height = 0;
            WicPixelFormat format{};
            ASSERT_EQ(d.frame->getSize(width, height), hr::S_OK);
            ASSERT_EQ(d.frame->getPixelFormat(format), hr::S_OK);
            EXPECT_EQ(width, c.spec.width);
            EXPECT_EQ(height, c.spec.height);
            EXPECT_EQ(asInt(format), asInt(c.native));

            // 0xFF is not a valid intent, so it reveals whether the call wrote anything. Without
            // an sRGB chunk the value must stay as it was.
            uint8_t intent = 0xFF;
            EXPECT_EQ(d.frame->getSrgbRenderingIntent(intent),
                      srgb ? hr::S_OK : hr::WINCODEC_ERR_PROPERTYNOTFOUND);
            EXPECT_EQ(intent, srgb ? 2 : 0xFF);

            // Starts as a failure so that the S_OK checked below must come from copyAll.
            host::HResult result = hr::E_FAIL;
            EXPECT_EQ(copyAll(*d.frame, result), c.nativeBytes);
            EXPECT_EQ(result, hr::S_OK);

            // Cases whose two formats are equal have no conversion to test.
            if (c.converted != c.native) {
                std::unique_ptr<host::FormatConverter> converter;
                ASSERT_EQ(factory.createFormatConverter(converter), hr::S_OK);
                ASSERT_EQ(converter->initialize(*d.frame, c.converted), hr::S_OK);
                EXPECT_EQ(copyAll(*converter, result), c.convertedBytes);
                EXPECT_EQ(result, hr::S_OK);
            }
        }
    }
}

// Sample i is i * 7 + 1, cut to 8 bits. Since 7 is odd, values repeat only after 256 samples, so
// in images of up to 64 pixels a misplaced byte shows up.
fixture::PngSpec rgbaRamp(uint32_t width, uint32_t height)
{
    fixture::PngSpec s;
    s.width = width;
    s.height = height;
    for (uint32_t i = 0; i < width * height * 4; ++i) {
        s.samples.push_back(static_cast<uint8_t>(i * 7 + 1));
    }
    return s;
}

TEST(ImagingFactory, InterlacedFileDecodesToTheSamePixels)
{
    host::ImagingFactory factory;
    // Smaller than the 8x8 tile of Adam7 interlacing, so the passes are cut short, yet each of the
    // seven still holds at least one pixel.
    fixture::PngSpec spec = rgbaRamp(5, 7);
    const std::vector<uint8_t> plain = fixture::encodePng(spec);
    spec.interlaced = true;
    const std::vector<uint8_t> interlaced = fixture::encodePng(spec);
    // Makes sure that the interlace flag changed the file; otherwise the comparison below would
    // prove nothing.
    ASSERT_NE(plain, interlaced);
    Decoded a, b;
    ASSERT_EQ(open(factory, plain, a), hr::S_OK);
    ASSERT_EQ(open(factory, interlaced, b), hr::S_OK);
    host::HResult ra = hr::E_FAIL, rb = hr::E_FAIL;
    const std::vector<uint8_t> pa = copyAll(*a.frame, ra);
    EXPECT_EQ(copyAll(*b.frame, rb), pa);
    EXPECT_EQ(ra, hr::S_OK);
    EXPECT_EQ(rb, hr::S_OK);
    EXPECT_EQ(pa[0], spec.samples[2]);  // stored BGRA
}

TEST(ImagingFactory, CopyPixelsChecksStrideAndBufferAndKeepsRowPadding)
{
    host::ImagingFactory factory;
    const std::vector<uint8_t> png = fixture::encodePng(rgbaRamp(2, 3));
    Decoded d;
    ASSERT_EQ(open(factory, png, d), hr::S_OK);
    // Two pixels of 4 bytes make a row of 8, and a stride of 12 leaves 4 bytes of padding. The
    // smallest buffer for three rows is 12 * 2 + 8 = 32 bytes.
    constexpr size_t row = 8, stride = 12;
    constexpr size_t exact = stride * 2 + row;  // the last row needs no padding
    std::vector<uint8_t> buffer(exact, 0xEE);

    // Three refusals: a stride one byte short of a row, a buffer one byte short of the minimum,
    // and a null buffer.
    EXPECT_EQ(d.frame->copyPixels(row - 1, buffer.size(), buffer.data()), hr::E_INVALIDARG);
    EXPECT_EQ(d.frame->copyPixels(stride, exact - 1, buffer.data()), hr::WINCODEC_ERR_INSUFFICIENTBUFFER);
    EXPECT_EQ(d.frame->copyPixels(stride, exact, nullptr), hr::E_INVALIDARG);
    EXPECT_EQ(buffer, std::vector<uint8_t>(exact, 0xEE)) << "a refused copy writes nothing";

    ASSERT_EQ(d.frame->copyPixels(stride, exact, buffer.data()), hr::S_OK);
    for (size_t y = 0; y < 3; ++y) {
        // Blue is the third sample of a pixel, so the expected values for rows 0, 1 and 2 are 15,
        // 71 and 127.
        EXPECT_EQ(buffer[y * stride], uint8_t((y * 8 + 2) * 7 + 1)) << "row " << y;  // B of pixel 0
        // The last row is left out because the buffer ends with its pixels; reading padding there
        // would run past the end.
        if (y < 2) {
            for (size_t i = row; i < stride; ++i) {
                EXPECT_EQ(buffer[y * stride + i], 0xEE) << "padding of row " << y;
            }
        }
    }
}

// Decodes to 4 rows of 16 bytes, which is where the strides of 16 and buffers of 64 in the tests
// below come from.
std::vector<uint8_t> smallPng()
{
    return fixture::encodePng(rgbaRamp(4, 4));
}

// The width is big-endian and follows the 8-byte signature and the chunk's 4-byte length and
// 4-byte type. The chunk's CRC is not updated, yet the patched files are expected to be refused
// for their size.
void patchWidth(std::vector<uint8_t>& png, uint32_t width)
{
    png[16] = uint8_t(width >> 24);
    png[17] = uint8_t(width >> 16);
    png[18] = uint8_t(width >> 8);
    png[19] = uint8_t(width);
}

TEST(ImagingFactory, RefusesWhatIsNotAWholePng)
{
    host::ImagingFactory factory;
    const std::vector<uint8_t> good = smallPng();
    // Offset of the chunk's length field, not of its data, which starts 8 bytes later.
    const size_t idat = fixture::findChunk(good, "IDAT");
    ASSERT_NE(idat, std::string::npos);

    std::vector<uint8_t> absurd = good;
    patchWidth(absurd, 0x7FFFFFFF);
    std::vector<uint8_t> justOver = good;
    patchWidth(justOver, host::ImagingFactory::kDefaultMaxImageSide + 1);
    std::vector<uint8_t> badCrc = good;
    badCrc[idat + 10] ^= 0x55;  // inside the compressed data
    // A suggested-palette chunk before the image data that claims almost 2 GiB.
    std::vector<uint8_t> hugeChunk(good.begin(), good.begin() + idat);
    // The file ends right after these bytes, so the data the chunk claims is not there and opening
    // must fail.
    for (int b : {0x73, 0x73, 0x50, 0x4C, 0x73, 0x50, 0x4C, 0x54, 0, 0, 0, 0}) {
        hugeChunk.push_back(uint8_t(b));
    }

    // atCopy counts only in rows that open with S_OK; elsewhere its 0 is a filler. The cut at 20
    // bytes ends just after the width, and the cut at idat + 12 keeps four bytes of compressed
    // data.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        host::HResult atOpen;
        host::HResult atCopy;  // when the header was fine
    } cases[] = {
        {"empty", {}, hr::E_INVALIDARG, 0},
        {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1}, hr::WINCODEC_ERR_COMPONENTNOTFOUND, 0},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), hr::WINCODEC_ERR_BADHEADER, 0},
        {"cut inside IHDR", std::vector<uint8_t>(good.begin(), good.begin() + 20), hr::WINCODEC_ERR_BADHEADER, 0},
        {"absurd width", absurd, hr::WINCODEC_ERR_IMAGESIZEOUTOFRANGE, 0},
        {"one over the side limit", justOver, hr::WINCODEC_ERR_IMAGESIZEOUTOFRANGE, 0},
        {"cut inside IDAT", std::vector<uint8_t>(good.begin(), good.begin() + idat + 12), hr::S_OK,
         hr::WINCODEC_ERR_BADIMAGE},
        {"damaged IDAT", badCrc, hr::S_OK, hr::WINCODEC_ERR_BADIMAGE},
        {"chunk longer than the file", hugeChunk, hr::WINCODEC_ERR_BADHEADER, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d;
        // data() of an empty vector may or may not be null, so null is passed explicitly to make
        // the case definite.
        const uint8_t* data = c.bytes.empty() ? nullptr : c.bytes.data();
        ASSERT_EQ(factory.createDecoderFromMemory(data, c.bytes.size(), d.decoder), c.atOpen);
        if (c.atOpen != hr::S_OK) {
            EXPECT_EQ(d.decoder, nullptr);
            continue;
        }
        // The frame is available even when the image data is cut or damaged; the error comes from
        // copyPixels.
        ASSERT_EQ(d.decoder->getFrame(0, d.frame), hr::S_OK);
        std::vector<uint8_t> buffer(64);
        EXPECT_EQ(d.frame->copyPixels(16, buffer.size(), buffer.data()), c.atCopy);
    }
}

TEST(ImagingFactory, SideLimitCanBeLowered)
{
    host::ImagingFactory factory;
    // The limit is inclusive: an image with sides of 4 is refused at 3 and accepted at 4.
    factory.setMaxImageSide(3);
    Decoded d;
    EXPECT_EQ(open(factory, smallPng(), d), hr::WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
    factory.setMaxImageSide(4);
    EXPECT_EQ(open(factory, smallPng(), d), hr::S_OK);
}

TEST(ImagingFactory, FramesAndConvertersRefuseWrongUse)
{
    host::ImagingFactory factory;
    const std::vector<uint8_t> png = smallPng();
    Decoded d;
    ASSERT_EQ(open(factory, png, d), hr::S_OK);
    std::unique_ptr<host::BitmapFrameDecode> second;
    // A PNG holds one image, so index 0 is the only valid frame.
    EXPECT_EQ(d.decoder->getFrame(1, second), hr::WINCODEC_ERR_FRAMEMISSING);
    EXPECT_EQ(second, nullptr);

    std::unique_ptr<host::FormatConverter> converter;
    ASSERT_EQ(factory.createFormatConverter(converter), hr::S_OK);
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> buffer(64);
    EXPECT_EQ(converter->getSize(w, h), hr::WINCODEC_ERR_NOTINITIALIZED);
    EXPECT_EQ(converter->copyPixels(16, buffer.size(), buffer.data()), hr::WINCODEC_ERR_NOTINITIALIZED);
    // RGBA8 decodes as 32bppBGRA; nothing turns it into 8bppGray.
    EXPECT_EQ(converter->initialize(*d.frame, WicPixelFormat::Format8bppGray),
              hr::WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    // Succeeds after the refused grey conversion, so a failed initialize leaves the converter free
    // for another try. Equal source and target formats are allowed.
    ASSERT_EQ(converter->initialize(*d.frame, WicPixelFormat::Format32bppBGRA), hr::S_OK);
    EXPECT_EQ(converter->initialize(*d.frame, WicPixelFormat::Format32bppBGRA), hr::WINCODEC_ERR_WRONGSTATE);
    // The refused second initialize did not disturb the first one: the converter still delivers
    // pixels.
    EXPECT_EQ(converter->copyPixels(16, buffer.size(), buffer.data()), hr::S_OK);
}

} // namespace

namespace {

TEST(ImagingFactory, IgnoredChecksumsLetADamagedCrcThrough)
{
    const std::vector<uint8_t> good = smallPng();
    std::vector<uint8_t> badCrc = good;
    const size_t idat = fixture::findChunk(good, "IDAT");
    // Reads the chunk's big-endian length. The bytes are widened before shifting so that a high
    // top byte does not overflow a signed int.
    const uint32_t length = (uint32_t{good[idat]} << 24) | (uint32_t{good[idat + 1]} << 16) |
                            (uint32_t{good[idat + 2]} << 8) | good[idat + 3];
    badCrc[idat + 8 + length] ^= 0x01;  // the CRC itself, the data intact

    // The setting belongs to one factory, so strict keeps checking while lenient does not.
    host::ImagingFactory strict, lenient;
    lenient.setChecksumsIgnored(true);
    Decoded a, b, reference;
    // Opening works even for the strict factory, because the CRC of the image data is not checked
    // until the pixels are read.
    ASSERT_EQ(open(strict, badCrc, a), hr::S_OK);
    ASSERT_EQ(open(lenient, badCrc, b), hr::S_OK);
    ASSERT_EQ(open(strict, good, reference), hr::S_OK);
    host::HResult result = hr::S_OK;
    copyAll(*a.frame, result);
    EXPECT_EQ(result, hr::WINCODEC_ERR_BADIMAGE);
    const std::vector<uint8_t> pixels = copyAll(*b.frame, result);
    EXPECT_EQ(result, hr::S_OK);
    // Success alone is not enough: the pixels must equal those of the undamaged file.
    EXPECT_EQ(pixels, copyAll(*reference.frame, result));
}

} // namespace
