#include "engine/graphics/ImageDecoding.h"
#include "host/imaging/ImagingFactory.h"
#include "tools/imagegen/GameFontImage.h"
#include "tools/imagegen/ImageGenerator.h"
#include "tools/imagekit/PixelFont.h"

#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace hr = host::hr;
using imagekit::Rect;

// Runs the generator once into a fresh folder and decodes the glyph sheet.
class ImageGeneratorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch = std::make_unique<TempFolder>(false);
        out = scratch->path();
        generated = imagegen::generateImages(out.string());
        const std::vector<uint8_t> png = readFileVector(out / "data/game/image/common/gamefont00.png");
        host::ImagingFactory factory;
        std::unique_ptr<host::BitmapDecoder> decoder;
        std::unique_ptr<host::BitmapFrameDecode> frame;
        if (factory.createDecoderFromMemory(png.data(), png.size(), decoder) == hr::S_OK &&
            decoder->getFrame(0, frame) == hr::S_OK) {
            frame->getSize(width, height);
            frame->getPixelFormat(format);
            uint8_t intent = 0;
            srgb = frame->getSrgbRenderingIntent(intent) == hr::S_OK;
            bgra.resize(size_t{width} * height * 4);
            decoded = frame->copyPixels(size_t{width} * 4, bgra.size(), bgra.data()) == hr::S_OK;
        }
    }
    static void TearDownTestSuite() { scratch.reset(); }

    // RGBA of a pixel of the decoded sheet.
    static imagekit::Rgba at(int x, int y)
    {
        const uint8_t* p = &bgra[(size_t(y) * width + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }

    static inline std::unique_ptr<TempFolder> scratch;
    static inline fs::path out;
    static inline bool generated = false;
    static inline bool decoded = false;
    static inline bool srgb = true;
    static inline uint32_t width = 0, height = 0;
    static inline host::WicPixelFormat format{};
    static inline std::vector<uint8_t> bgra;
};

TEST_F(ImageGeneratorTest, CommonListNamesTheGlyphSheetByItsLoaderPath)
{
    ASSERT_TRUE(generated);
    const std::string folder = "data/game/image/common/";
    const std::string name = folder + "gamefont00.png";
    std::vector<uint8_t> expected = {'F', 'I', 'L', 'E', 'L', 'I', 'S', 'T', 1, 0, 0, 0,
                                     uint8_t(folder.size()), 0, 0, 0};
    expected.insert(expected.end(), folder.begin(), folder.end());
    expected.insert(expected.end(), {uint8_t(name.size()), 0, 0, 0});
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(readFileVector(out / "data/game/image/common/common.list"), expected);
}

TEST_F(ImageGeneratorTest, GlyphSheetIsPlainRgbaWithAWhiteFirstCell)
{
    ASSERT_TRUE(decoded);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);
    EXPECT_EQ(format, host::WicPixelFormat::Format32bppBGRA);
    EXPECT_FALSE(srgb);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(at(x, y), imagekit::kOpaqueWhite) << x << "," << y;
        }
    }
    // The engine stores it as a plain (not sRGB) four-channel texture.
    const std::vector<uint8_t> png = readFileVector(out / "data/game/image/common/gamefont00.png");
    ImageMetadata metadata;
    DecodedImage image;
    ASSERT_EQ(loadImageFromMemory(png.data(), png.size(), 0, &metadata, image), hr::S_OK);
    EXPECT_EQ(metadata.format, host::Format::B8G8R8A8_UNORM);
}

TEST_F(ImageGeneratorTest, EmittedCellsAreTheCellsTheGaugesCut)
{
    ASSERT_TRUE(generated);
    std::ifstream in(out / "cells/gamefont00.txt");
    std::map<std::string, Rect> cells;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Rect r{};
        ASSERT_TRUE(fields >> name >> r.left >> r.top >> r.right >> r.bottom) << line;
        cells[name] = r;
    }
    std::map<std::string, int> lefts = {
        {"white", 0}, {"separator", 208}, {"percent", 224}, {"expLabel1", 240}, {"expLabel2", 256},
        {"hpLabel1", 272}, {"mpLabelMana", 288}, {"mpLabelSkill", 304}, {"mpLabelEnergy", 320},
        {"label2", 336}};
    for (int d = 0; d < 10; ++d) {
        lefts["digit" + std::to_string(d)] = 16 + 16 * d;
        lefts["levelDigit" + std::to_string(d)] = 352 + 16 * d;
    }
    EXPECT_EQ(cells.size(), lefts.size());
    for (const auto& [name, left] : lefts) {
        ASSERT_TRUE(cells.count(name)) << name;
        const Rect& r = cells[name];
        EXPECT_EQ(r.left, left) << name;
        EXPECT_EQ(r.top, 0) << name;
        EXPECT_EQ(r.right - r.left, 16) << name;
        EXPECT_EQ(r.bottom, 16) << name;
    }
}

TEST_F(ImageGeneratorTest, EveryCellHoldsItsGlyphAndNothingLiesOutsideTheCells)
{
    ASSERT_TRUE(decoded);
    imagekit::Canvas expected(512, 512);
    std::vector<bool> inCell(512 * 16, false);
    for (const imagegen::GlyphCell& cell : imagegen::GameFontImage::cells()) {
        imagekit::Canvas alone(512, 512);
        imagegen::GameFontImage::drawCell(alone, cell);
        int drawn = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                if (alone.pixel(x, y).a == 0) {
                    continue;
                }
                ++drawn;
                EXPECT_TRUE(x >= cell.rect.left && x < cell.rect.right && y >= cell.rect.top &&
                            y < cell.rect.bottom)
                    << cell.name << " spills to " << x << "," << y;
            }
        }
        EXPECT_GT(drawn, 0) << cell.name;
        expected.blit(alone, cell.rect, cell.rect.left, cell.rect.top, imagekit::BlitMode::Copy);
    }
    // The sheet is exactly the cells, each as drawn alone.
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            ASSERT_EQ(at(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    }
    // Digit d really is the font's d: its white pixels match the glyph bits.
    for (int d = 0; d < 10; ++d) {
        const imagekit::Glyph* g = imagekit::PixelFont::glyph(char('0' + d));
        for (int row = 0; row < imagekit::PixelFont::kCapHeight; ++row) {
            for (int column = 0; column < g->width; ++column) {
                const bool bit = (g->rows[row] >> (g->width - 1 - column)) & 1;
                const imagekit::Rgba p = at(16 + 16 * d + column, imagegen::GameFontImage::kGlyphTop + row);
                EXPECT_EQ(bit, p == imagekit::kOpaqueWhite) << "digit " << d << " " << column << "," << row;
            }
        }
    }
}

} // namespace
