/*
 * Checks what the image tools write: PNG bytes, the binary file list and the colour ramps. The PNG
 * is decoded again through the host imaging classes and compared with the canvas, whereas the file
 * list is compared with bytes spelled out by hand. Both encoders return an empty vector when they
 * refuse their input, and the tests rely on that.
 */
#include "tests/support/PngFixture.h"

#include "host/imaging/ImagingFactory.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/Palette.h"
#include "tools/imagekit/PngWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace hr = host::hr;
using imagekit::FileListWriter;

TEST(PngWriter, WritesEightBitRgbaThatDecodesToTheCanvas)
{
    imagekit::Canvas canvas(3, 2);
    // The channel values differ within each pixel, so a swapped pair shows up.
    canvas.setPixel(0, 0, {10, 20, 30, 40});
    canvas.setPixel(2, 1, {250, 5, 6, 255});
    const std::vector<uint8_t> png = imagekit::encodePng(canvas);
    ASSERT_FALSE(png.empty());
    // The signature takes 8 bytes, the chunk length and type 8 more, width and height another 8,
    // which puts the bit depth at byte 24.
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "colour type RGBA";
    for (const char* chunk : {"sRGB", "gAMA", "iCCP", "cHRM"}) {
        EXPECT_EQ(fixture::findChunk(png, chunk), std::string::npos) << chunk;
    }

    host::ImagingFactory factory;
    std::unique_ptr<host::BitmapDecoder> decoder;
    std::unique_ptr<host::BitmapFrameDecode> frame;
    ASSERT_EQ(factory.createDecoderFromMemory(png.data(), png.size(), decoder), hr::S_OK);
    ASSERT_EQ(decoder->getFrame(0, frame), hr::S_OK);
    host::WicPixelFormat format{};
    frame->getPixelFormat(format);
    EXPECT_EQ(format, host::WicPixelFormat::Format32bppBGRA);
    std::vector<uint8_t> bgra(24);
    // The stride is 3 pixels of 4 bytes, 12, and two rows fill the 24 bytes.
    ASSERT_EQ(frame->copyPixels(12, bgra.size(), bgra.data()), hr::S_OK);
    for (size_t i = 0; i < 6; ++i) {
        const uint8_t* rgba = canvas.bytes().data() + 4 * i;
        // The decoder gives blue first, so bytes 0 and 2 trade places before the comparison. Pixel
        // 5 arrives as 6, 5, 250, 255 and must read 250, 5, 6, 255.
        EXPECT_EQ((std::vector<uint8_t>{bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i], bgra[4 * i + 3]}),
                  (std::vector<uint8_t>(rgba, rgba + 4)))
            << "pixel " << i;
    }
    EXPECT_TRUE(imagekit::encodePng(imagekit::Canvas(0, 4)).empty());
}

TEST(FileListWriter, WritesTheFormatByteForByte)
{
    FileListWriter list("data/x");
    ASSERT_TRUE(list.add("a.png"));
    ASSERT_TRUE(list.add("bc.png"));
    // After the magic come a little-endian count, the folder and the full paths, each text
    // preceded by its length and without a terminator. "data/x/" is 7 bytes, so "data/x/a.png" has
    // length 12.
    const std::vector<uint8_t> expected = {
        'F', 'I', 'L', 'E', 'L', 'I', 'S', 'T', 2, 0, 0, 0,
        7, 0, 0, 0, 'd', 'a', 't', 'a', '/', 'x', '/',
        12, 0, 0, 0, 'd', 'a', 't', 'a', '/', 'x', '/', 'a', '.', 'p', 'n', 'g',
        13, 0, 0, 0, 'd', 'a', 't', 'a', '/', 'x', '/', 'b', 'c', '.', 'p', 'n', 'g',
    };
    EXPECT_EQ(list.encode(), expected);
    // A slash is added only where the folder lacks one.
    EXPECT_EQ(FileListWriter("data/x/").folder(), "data/x/");

    // With no names the count is 0 but the folder is still written.
    const std::vector<uint8_t> none = {'F', 'I', 'L', 'E', 'L', 'I', 'S', 'T', 0, 0, 0, 0, 2, 0, 0, 0, 'a', '/'};
    EXPECT_EQ(FileListWriter("a").encode(), none);
}

TEST(FileListWriter, RefusesTextsTheReaderWouldRefuse)
{
    const std::string folder(250, 'f');
    FileListWriter list(folder);  // 251 with the slash
    EXPECT_TRUE(list.add("123456789"));   // exactly 260
    EXPECT_FALSE(list.add("1234567890"));  // 261
    EXPECT_FALSE(list.add(""));
    // A refused name is not kept, so the list stays encodable after failed adds.
    EXPECT_EQ(list.names().size(), 1u);
    EXPECT_FALSE(list.encode().empty());

    EXPECT_TRUE(FileListWriter::encode(std::string(261, 'f'), {}).empty());
    EXPECT_TRUE(FileListWriter::encode("f/", {std::string(261, 'n')}).empty());
    // Here folder and name are measured separately: 260 each passes, although together they make
    // 520.
    EXPECT_FALSE(FileListWriter::encode(std::string(260, 'f'), {std::string(260, 'n')}).empty());
}

TEST(Palette, EveryRampRunsFromDarkToLightAndClamps)
{
    for (int h = 0; h < imagekit::kHueCount; ++h) {
        const auto hue = static_cast<imagekit::Hue>(h);
        int previous = -1;
        for (int level = imagekit::kDarkest; level <= imagekit::kLightest; ++level) {
            const imagekit::Rgba c = imagekit::shade(hue, level);
            // Integer weights adding up to 1000 keep the comparison exact; starting from -1 lets
            // the darkest shade be pure black.
            const int luma = 299 * c.r + 587 * c.g + 114 * c.b;
            EXPECT_GT(luma, previous) << "hue " << h << " shade " << level;
            EXPECT_EQ(c.a, 255);
            previous = luma;
        }
        EXPECT_EQ(imagekit::shade(hue, -9), imagekit::shade(hue, imagekit::kDarkest));
        EXPECT_EQ(imagekit::shade(hue, 9), imagekit::shade(hue, imagekit::kLightest));
    }
    EXPECT_EQ(imagekit::shade(imagekit::Hue::Paper, imagekit::kLightest), imagekit::kOpaqueWhite);
}

} // namespace
