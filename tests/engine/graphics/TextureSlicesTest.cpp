/*
 * Builds small PNGs in memory, hands them to TextureSlices as a list and checks the decoded
 * slices, the result code and the exact log text. Pixels carry their image's tag and their own
 * coordinates, so a crop, a pad or a swapped channel can be told from the bytes. The last image
 * sets the size and pixel format for the whole list. A failure in one image leaves no slices at
 * all. The log is a shared instance, which must exist before a list is built.
 */
#include "tests/support/PngFixture.h"

#include "engine/graphics/TextureSlices.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace {

namespace hr = host::hr;

// An RGBA8 image whose pixel (x, y) is (tag, x, y, 255); decoded as BGRA.
std::vector<uint8_t> taggedPng(uint8_t tag, uint32_t width, uint32_t height, int bitDepth = 8)
{
    // Coordinates are stored in single bytes, so they stay unique only up to 256 pixels a side. At
    // 16 bits the value goes first and a zero second, since PNG samples are big-endian.
    fixture::PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitDepth = bitDepth;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            for (uint8_t v : {tag, uint8_t(x), uint8_t(y), uint8_t(255)}) {
                spec.samples.push_back(v);
                if (bitDepth == 16) {
                    spec.samples.push_back(0);
                }
            }
        }
    }
    return fixture::encodePng(spec);
}

// The BGRA texel (x, y) of a slice, or zeros.
std::vector<uint8_t> texel(const SliceData& slice, uint32_t x, uint32_t y)
{
    // Rows are rowPitch bytes apart and texels 4 bytes. There is no bounds check, so x and y must
    // lie within the metadata's size.
    const uint8_t* p = slice.pixels + y * slice.rowPitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> expected(uint8_t tag, uint32_t x, uint32_t y)
{
    // The source is red = tag, green = x, blue = y, and the slice stores blue first, hence y, x,
    // tag.
    return {uint8_t(y), uint8_t(x), tag, 255};
}

class TextureSlicesTest : public testing::Test {
protected:
    // A new log for each test lets the tests compare the whole text instead of searching in it.
    void SetUp() override { Log::create(); }
    void TearDown() override { Log::destroy(); }

    host::HResult build(const std::vector<std::vector<uint8_t>>& pngs)
    {
        // The entries hold raw pointers into pngs, so they are valid only while the caller's
        // vectors live. names has three entries, which limits a list to three images.
        files.clear();
        for (size_t i = 0; i < pngs.size(); ++i) {
            files.push_back(ImageFile{pngs[i].data(), pngs[i].size(), names[i]});
        }
        return slices.build(files);
    }

    const char* names[3] = {"a.png", "b.png", "c.png"};
    std::vector<ImageFile> files;
    TextureSlices slices;
};

TEST_F(TextureSlicesTest, EverySliceTakesTheLastImagesSize)
{
    // The last image is 3 x 2: the first is cropped, the second padded in
    // width and cropped in height.
    ASSERT_EQ(build({taggedPng(1, 4, 4), taggedPng(2, 1, 3), taggedPng(3, 3, 2)}), hr::S_OK);
    ASSERT_EQ(slices.count(), 3u);
    EXPECT_EQ(slices.metadata().width, 3u);
    EXPECT_EQ(slices.metadata().height, 2u);
    EXPECT_EQ(slices.metadata().format, host::Format::B8G8R8A8_UNORM);
    for (uint32_t i = 0; i < 3; ++i) {
        // No padding between rows: 3 texels * 4 bytes = 12, and 2 rows make 24.
        EXPECT_EQ(slices.slices()[i].rowPitch, 12u);
        EXPECT_EQ(slices.slices()[i].slicePitch, 24u);
    }
    const SliceData* s = slices.slices();
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
            EXPECT_EQ(texel(s[0], x, y), expected(1, x, y));
            // The second image is one texel wide, so columns 1 and 2 are padding. Padding is zero
            // in all four bytes, alpha included, and therefore transparent.
            EXPECT_EQ(texel(s[1], x, y), x == 0 ? expected(2, x, y) : std::vector<uint8_t>(4, 0));
            EXPECT_EQ(texel(s[2], x, y), expected(3, x, y));
        }
    }
    EXPECT_EQ(Log::getInstance()->text(), L"");
}

TEST_F(TextureSlicesTest, ASmallerLastImageIsPaddedNotOverread)
{
    // The 1 x 1 image has to fill a 2 x 2 slice. Copying by the slice's size instead of the
    // image's would read past its single texel.
    ASSERT_EQ(build({taggedPng(1, 1, 1), taggedPng(2, 2, 2)}), hr::S_OK);
    const SliceData& first = slices.slices()[0];
    EXPECT_EQ(texel(first, 0, 0), expected(1, 0, 0));
    EXPECT_EQ(texel(first, 1, 0), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(texel(first, 0, 1), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(texel(first, 1, 1), std::vector<uint8_t>(4, 0));
}

TEST_F(TextureSlicesTest, DifferentBitsPerPixelFailTheListWithALogLine)
{
    // Four channels of 16 bits make 64 bits a pixel against 32 for the last image. The message
    // names the image that differs, not the one that sets the rule.
    ASSERT_EQ(build({taggedPng(1, 2, 2, 16), taggedPng(2, 2, 2)}), hr::E_FAIL);
    EXPECT_EQ(slices.count(), 0u);
    EXPECT_EQ(Log::getInstance()->text(),
              L"Decode image ERROR! : a.png has 64 bits per pixel, the list 32\n");
}

// A 2 x 2 image of one colour type, optionally marked sRGB.
std::vector<uint8_t> plainPng(int colorType, bool srgb)
{
    fixture::PngSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.colorType = colorType;
    // Four pixels with four channels for colour type 6 (RGBA) or three for type 2 (RGB).
    spec.samples.assign(4 * (colorType == 6 ? 4 : 3), 200);
    if (srgb) {
        // Zero is a valid rendering intent, so setting the field at all is what marks the image as
        // sRGB.
        spec.srgbIntent = 0;
    }
    return fixture::encodePng(spec);
}

TEST_F(TextureSlicesTest, DifferentPixelFormatsOfOneSizeFailTheListWithALogLine)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> first, second;
        const wchar_t* log;  // null: the list builds
    };
    // The numbers in the messages follow from the inputs: RGB decodes to 28, or 29 when marked
    // sRGB, and RGBA to 87, or 91. Each pair has equal bits per pixel, so a size check alone would
    // let it through and mix channel orders or colour spaces in one texture.
    const Case cases[] = {
        // Both 32 bits a pixel, in opposite channel orders.
        {"RGB then RGBA", plainPng(2, false), plainPng(6, false),
         L"Decode image ERROR! : a.png has pixel format 28, the list 87\n"},
        {"RGBA then RGB", plainPng(6, false), plainPng(2, false),
         L"Decode image ERROR! : a.png has pixel format 87, the list 28\n"},
        {"sRGB then plain", plainPng(6, true), plainPng(6, false),
         L"Decode image ERROR! : a.png has pixel format 91, the list 87\n"},
        {"plain then sRGB", plainPng(2, false), plainPng(2, true),
         L"Decode image ERROR! : a.png has pixel format 28, the list 29\n"},
        {"both RGB", plainPng(2, false), plainPng(2, false), nullptr},
        {"both sRGB RGBA", plainPng(6, true), plainPng(6, true), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log accumulates, so it is recreated to keep one case's message out of the next
        // comparison.
        Log::destroy();
        Log::create();
        EXPECT_EQ(build({c.first, c.second}), c.log ? hr::E_FAIL : hr::S_OK);
        EXPECT_EQ(slices.count(), c.log ? 0u : 2u);
        EXPECT_EQ(Log::getInstance()->text(), c.log ? c.log : L"");
    }
}

TEST_F(TextureSlicesTest, AnUndecodableImageFailsTheListWithItsResult)
{
    std::vector<uint8_t> broken = taggedPng(2, 2, 2);
    // The closing IEND chunk takes 12 bytes and the checksum before it 4, so cutting 20 removes 4
    // bytes of compressed data as well.
    broken.resize(broken.size() - 20);  // into the image data
    // The broken image stands in the middle: a valid first and last image do not save the list.
    // The decoder's own code is returned rather than a general E_FAIL, and the log shows it in
    // hex.
    EXPECT_EQ(build({taggedPng(1, 2, 2), broken, taggedPng(3, 2, 2)}), hr::WINCODEC_ERR_BADIMAGE);
    EXPECT_EQ(slices.count(), 0u);
    EXPECT_EQ(Log::getInstance()->text(), L"Decode image ERROR! : b.png (0x88982F60)\n");
    // An empty list has no last image to take a size from, so it fails.
    EXPECT_EQ(build({}), hr::E_FAIL);
}

} // namespace
