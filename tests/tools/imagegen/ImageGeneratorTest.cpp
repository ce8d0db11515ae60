/*
 * Generates the images once into a temporary folder, then checks the PNG files and the text cell
 * lists beside them against the generator's own tables and against rectangles written out here.
 * The fixture shares one decoded glyph sheet through static members, while the tests of the whole
 * catalogue decode files one by one with decodePng. Pixel readers index straight into their
 * buffers, so a test asserts that decoding worked before it reads a pixel. Cell rectangles are
 * half-open throughout: right and bottom are the first column and row outside.
 */
#include "engine/graphics/ImageDecoding.h"
#include "engine/io/FileList.h"
#include "host/imaging/ImagingFactory.h"
#include "tools/imagegen/GameFontImage.h"
#include "tools/imagegen/ImageCatalogue.h"
#include "tools/imagegen/ImageGenerator.h"
#include "tools/imagegen/Lettering.h"
#include "tools/imagegen/WeaponArt.h"
#include "tools/imagegen/WeaponMenuImage.h"
#include "tools/imagekit/PixelFont.h"

#include "support/ArchiveBytes.h"
#include "support/GeneratedCells.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace hr = host::hr;
using imagekit::Rect;

// Runs the generator once into a fresh folder and decodes the glyph sheet.
class ImageGeneratorTest : public testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one generated folder and must leave its
    // files as they are. A failure here stops nothing by itself: generated or decoded stays false,
    // and the tests that depend on it assert it first.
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
            // Four bytes a pixel and no padding between rows, so the stride passed to copyPixels
            // is width * 4. The cast to size_t comes first so that the product is not worked out
            // in 32 bits.
            bgra.resize(size_t{width} * height * 4);
            decoded = frame->copyPixels(size_t{width} * 4, bgra.size(), bgra.data()) == hr::S_OK;
        }
    }
    // The tests go on reading files under out, so the folder object is kept until the last of them
    // has finished.
    static void TearDownTestSuite() { scratch.reset(); }

    // RGBA of a pixel of the decoded sheet.
    static imagekit::Rgba at(int x, int y)
    {
        // Rows follow each other from the top, and the bytes of a pixel lie in the order B, G, R,
        // A, hence the swapped indexes below. Pixel (3, 2) of a sheet 512 wide starts at byte (2 *
        // 512 + 3) * 4 = 4108. The buffer is empty until decoding succeeds, and x and y must lie
        // inside the sheet.
        const uint8_t* p = &bgra[(size_t(y) * width + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }

    static inline std::unique_ptr<TempFolder> scratch;
    static inline fs::path out;
    static inline bool generated = false;
    static inline bool decoded = false;
    // Starts as true so that a sheet whose frame was never asked cannot pass for one without sRGB.
    static inline bool srgb = true;
    static inline uint32_t width = 0, height = 0;
    static inline host::WicPixelFormat format{};
    static inline std::vector<uint8_t> bgra;
};

TEST_F(ImageGeneratorTest, EveryListNamesItsImagesByTheirLoaderPaths)
{
    ASSERT_TRUE(generated);
    for (const imagegen::GeneratedList& list : imagegen::ImageCatalogue::lists()) {
        SCOPED_TRACE(list.path());
        const std::vector<uint8_t> bytes = readFileVector(out / list.path());
        const FileList parsed(bytes.data(), bytes.size());
        EXPECT_EQ(parsed.getDirectory(), list.folder);
        // Stops the test on a mismatch, because the loop below uses one index for both the parsed
        // names and the catalogue's images.
        ASSERT_EQ(parsed.getCount(), list.images.size());
        ASSERT_GT(parsed.getCount(), 0u) << "start-up fails on an empty list";
        for (uint32_t i = 0; i < parsed.getCount(); ++i) {
            // The list file stores the folder and file name joined, so the parsed name serves as a
            // path relative to the output folder too.
            EXPECT_EQ(parsed.getName(i), list.folder + list.images[i].file);
            EXPECT_TRUE(fs::exists(out / parsed.getName(i))) << parsed.getName(i);
        }
    }
    // Untextured quads sample the first image of this list.
    const std::vector<uint8_t> common = readFileVector(out / "data/game/image/common/common.list");
    const FileList parsed(common.data(), common.size());
    ASSERT_GT(parsed.getCount(), 0u);
    EXPECT_STREQ(parsed.getName(0), "data/game/image/common/gamefont00.png");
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
            // An assertion rather than an expectation: one wrong pixel ends the test instead of
            // giving up to 256 messages.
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
    // Keyed by name, so the order of the lines does not matter here. A list file that cannot be
    // opened leaves the map empty, and the size check further down reports it.
    std::map<std::string, Rect> cells;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Rect r{};
        // A line must give a name and four whole numbers in the order left, top, right, bottom.
        // Extraction fails on the first field that is absent or not a number, and the message then
        // shows the line.
        ASSERT_TRUE(fields >> name >> r.left >> r.top >> r.right >> r.bottom) << line;
        cells[name] = r;
    }
    std::map<std::string, int> lefts = {
        {"white", 0}, {"separator", 208}, {"percent", 224}, {"expLabel1", 240}, {"expLabel2", 256},
        {"hpLabel1", 272}, {"mpLabelMana", 288}, {"mpLabelSkill", 304}, {"mpLabelEnergy", 320},
        {"label2", 336}};
    for (int d = 0; d < 10; ++d) {
        // Both digit rows advance by one 16-pixel cell: digit3 starts at 16 + 48 = 64 and
        // levelDigit3 at 352 + 48 = 400. The last one, levelDigit9, starts at 496 and ends exactly
        // at the sheet's right edge, 512.
        lefts["digit" + std::to_string(d)] = 16 + 16 * d;
        lefts["levelDigit" + std::to_string(d)] = 352 + 16 * d;
    }
    // Ten fixed names and twenty digits make 30 cells. Together with the lookup of each name
    // below, equal sizes mean that there is no extra cell either.
    EXPECT_EQ(cells.size(), lefts.size());
    for (const auto& [name, left] : lefts) {
        // Must come before the lookup by brackets, which would insert an empty rectangle for a
        // name that is absent.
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
        // Each cell is drawn on its own blank canvas. On a shared one, ink spilling into a
        // neighbour's cell could not be told from the neighbour's own ink.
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
        // Takes over only the cell's own rectangle, and in Copy mode, so half-transparent pixels
        // arrive with their exact alpha instead of being blended. What collects in expected is
        // then comparable with the PNG pixel by pixel.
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
        // The cells were compared with the generator's own drawing so far, which would not notice
        // a digit in the wrong cell. This part goes back to the font's bits instead.
        const imagekit::Glyph* g = imagekit::PixelFont::glyph(char('0' + d));
        for (int row = 0; row < imagekit::PixelFont::kCapHeight; ++row) {
            for (int column = 0; column < g->width; ++column) {
                // A row keeps its leftmost column in the highest of its width bits. For a glyph 4
                // wide, column 0 is bit 3 and column 3 is bit 0.
                const bool bit = (g->rows[row] >> (g->width - 1 - column)) & 1;
                const imagekit::Rgba p = at(16 + 16 * d + column, imagegen::GameFontImage::kGlyphTop + row);
                // A clear bit asks only for something other than opaque white, so a coloured edge
                // around the digit is allowed there.
                EXPECT_EQ(bit, p == imagekit::kOpaqueWhite) << "digit " << d << " " << column << "," << row;
            }
        }
    }
    // A gauge draws its first label glyph 3 left of a bar that starts 1 in
    // from the screen's edge, and the second 6 right of it: a label's ink
    // stands 2 or more in, or its first letter is cut by the screen.
    for (const int left : {240, 256, 272, 288, 304, 320, 336}) {
        // 16 is one past the last column and stands for no ink at all, which the second check
        // below catches. The limit of 2 follows from the first label's place: its cell starts at 1
        // - 3 = -2, so columns 0 and 1 are off the screen.
        int firstInk = 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (at(left + x, y).a != 0) {
                    firstInk = std::min(firstInk, x);
                }
            }
        }
        EXPECT_GE(firstInk, 2) << "the label cell at " << left;
        EXPECT_LT(firstInk, 16) << "the label cell at " << left << " is empty";
    }
}

// ---- every image of the catalogue ----------------------------------------

struct DecodedPng {
    // Set only when the file decoded to the one pixel format the tests accept. While it is false
    // pixels is empty, so at may be called only after checking it.
    bool ok = false;
    uint32_t width = 0, height = 0;
    host::Format format = host::Format::Unknown;
    std::vector<imagekit::Rgba> pixels;
    imagekit::Rgba at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Reports failure through ok instead of a test failure, which leaves the caller to assert it under
// its own trace. An empty file, a decoding error, an absent first plane and another pixel format
// all end with ok false.
DecodedPng decodePng(const fs::path& path)
{
    DecodedPng png;
    const std::vector<uint8_t> bytes = readFileVector(path);
    ImageMetadata metadata;
    DecodedImage image;
    if (bytes.empty() || loadImageFromMemory(bytes.data(), bytes.size(), 0, &metadata, image) != hr::S_OK) {
        return png;
    }
    const ImagePlane* plane = image.getImage(0, 0);
    // The format is part of the condition because the copy below assumes four bytes a pixel in B,
    // G, R, A order.
    png.ok = plane != nullptr && metadata.format == host::Format::B8G8R8A8_UNORM;
    png.width = metadata.width;
    png.height = metadata.height;
    png.format = metadata.format;
    if (png.ok) {
        for (uint32_t y = 0; y < png.height; ++y) {
            // Rows are found by the plane's pitch, which can be larger than width * 4 when rows
            // are padded.
            const uint8_t* row = plane->pixels + y * plane->rowPitch;
            for (uint32_t x = 0; x < png.width; ++x) {
                png.pixels.push_back({row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]});
            }
        }
    }
    return png;
}

std::string stemOf(const std::string& file)
{
    // Cuts at the last dot, so gamefont00.png gives gamefont00. Without a dot rfind returns npos,
    // and substr then keeps the whole name.
    return file.substr(0, file.rfind('.'));
}

bool overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons let neighbours share an edge: cells spanning 0 to 16 and 16 to 32 do not
    // overlap, since 16 < 16 is false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(ImageGeneratorTest, EveryImageIsPlainRgbaOfItsListsSize)
{
    ASSERT_TRUE(generated);
    for (const imagegen::GeneratedList& list : imagegen::ImageCatalogue::lists()) {
        for (const imagegen::GeneratedImage& image : list.images) {
            SCOPED_TRACE(list.folder + image.file);
            // Width and height are compared as unsigned values because the decoded size is
            // unsigned and the list's is not.
            const DecodedPng png = decodePng(out / (list.folder + image.file));
            ASSERT_TRUE(png.ok);
            // The texture array takes one size for the whole list.
            EXPECT_EQ(png.width, uint32_t(list.width));
            EXPECT_EQ(png.height, uint32_t(list.height));
        }
    }
}

TEST_F(ImageGeneratorTest, EmittedCellsLieInsideHoldPixelsAndNeverOverlap)
{
    ASSERT_TRUE(generated);
    // Collects stems across all the lists, not within one: the cell files share a single folder
    // and carry no list name, so equal stems in two lists would meet in one text file.
    std::set<std::string> stems;
    for (const imagegen::GeneratedList& list : imagegen::ImageCatalogue::lists()) {
        for (const imagegen::GeneratedImage& image : list.images) {
            SCOPED_TRACE(image.file);
            EXPECT_TRUE(stems.insert(stemOf(image.file)).second) << "two images would share one cell list";
            const auto cells = readCells(out / "cells" / (stemOf(image.file) + ".txt"));
            // What was emitted is the table the image was drawn from.
            const std::vector<imagegen::ImageCell> table = image.cells();
            // Names and rectangles are compared by index, so the text file has to keep the order
            // of the table as well as its contents.
            ASSERT_EQ(cells.size(), table.size());
            for (size_t i = 0; i < table.size(); ++i) {
                EXPECT_EQ(cells[i].first, table[i].name);
                EXPECT_EQ(cells[i].second, table[i].rect) << table[i].name;
            }
            const DecodedPng png = decodePng(out / (list.folder + image.file));
            ASSERT_TRUE(png.ok);
            std::set<std::string> names;
            for (size_t i = 0; i < cells.size(); ++i) {
                const auto& [name, r] = cells[i];
                EXPECT_TRUE(names.insert(name).second) << "cell name twice: " << name;
                // Has to hold before the pixel scan, which would otherwise index outside the
                // decoded picture. It also rules out cells of no width or height.
                ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= list.width && r.bottom <= list.height &&
                            r.width() > 0 && r.height() > 0)
                    << name << " lies outside its image or is empty";
                bool drawn = false;
                for (int y = r.top; y < r.bottom && !drawn; ++y) {
                    for (int x = r.left; x < r.right && !drawn; ++x) {
                        // One pixel with any alpha is enough, and both loops stop as soon as it is
                        // found.
                        drawn = png.at(x, y).a != 0;
                    }
                }
                EXPECT_TRUE(drawn) << name << " holds no picture";
                // Starting at i + 1 compares each pair once and never a cell with itself.
                for (size_t j = i + 1; j < cells.size(); ++j) {
                    EXPECT_FALSE(overlap(r, cells[j].second)) << name << " overlaps " << cells[j].first;
                }
            }
        }
    }
}

TEST_F(ImageGeneratorTest, NothingIsDrawnOutsideTheCells)
{
    ASSERT_TRUE(generated);
    for (const imagegen::GeneratedList& list : imagegen::ImageCatalogue::lists()) {
        for (const imagegen::GeneratedImage& image : list.images) {
            SCOPED_TRACE(image.file);
            const DecodedPng png = decodePng(out / (list.folder + image.file));
            ASSERT_TRUE(png.ok);
            const std::vector<imagegen::ImageCell> cells = image.cells();
            int strays = 0;
            for (int y = 0; y < list.height; ++y) {
                for (int x = 0; x < list.width; ++x) {
                    if (png.at(x, y).a == 0) {
                        continue;
                    }
                    const bool inCell = std::any_of(cells.begin(), cells.end(), [&](const imagegen::ImageCell& c) {
                        return x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                    });
                    // Counts each stray pixel but describes only the first three. With ten strays
                    // there are three messages with positions, then one from the final check
                    // showing 10. The counter moves only for pixels outside the cells, because &&
                    // skips its right side otherwise.
                    if (!inCell && strays++ < 3) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " is in no cell";
                    }
                }
            }
            EXPECT_EQ(strays, 0);
        }
    }
}

TEST_F(ImageGeneratorTest, EveryWordFitsItsCell)
{
    for (const imagegen::GeneratedList& list : imagegen::ImageCatalogue::lists()) {
        for (const imagegen::GeneratedImage& image : list.images) {
            // The misfit count is a running total that other drawing adds to as well, so only its
            // change during this draw matters. Drawing happens again in memory here, which is why
            // this test does not need the generated files.
            const int before = imagegen::Lettering::misfits();
            image.draw();
            EXPECT_EQ(imagegen::Lettering::misfits(), before) << image.file;
        }
    }
}

// The rectangles the screens cut, as the game's scenes give them: each must
// be exactly one cell the generator drew.
struct CutCase {
    const char* image;
    std::vector<Rect> rects;
};

std::vector<CutCase> cutCases()
{
    // These coordinates are written out rather than taken from the generator's tables. A cell
    // moved or resized there therefore fails the test until the screens' rectangle here is changed
    // with it. Regular rows of cells are left out and added by the loop below.
    std::vector<CutCase> cases = {
        {"load00.png", {{0, 64, 175, 99}}},
        {"title00.png",
         {{0, 0, 480, 240}, {0, 240, 480, 480}, {480, 0, 512, 16}, {480, 16, 512, 32}, {480, 32, 512, 48},
          {0, 504, 84, 512}, {0, 496, 224, 504}, {0, 480, 24, 488}, {0, 488, 96, 496}}},
        {"title03.png", {{0, 0, 480, 240}, {0, 240, 480, 480}}},
        {"title01.png", {{0, 0, 60, 32}, {0, 32, 152, 64}, {0, 64, 100, 96}, {0, 96, 72, 128}, {160, 32, 236, 64}}},
        {"option00.png",
         {// shared by the pages
          {64, 192, 140, 224}, {192, 416, 208, 448}, {232, 480, 256, 512}, {192, 480, 232, 512},
          // option menu
          {208, 416, 224, 448}, {224, 416, 240, 448}, {32, 416, 48, 448}, {64, 416, 80, 448}, {240, 416, 256, 448},
          {0, 0, 56, 32}, {64, 0, 168, 32}, {176, 0, 260, 32}, {264, 0, 376, 32}, {384, 0, 496, 32},
          // game page
          {336, 416, 352, 448}, {224, 224, 404, 256},
          // graphics page
          {304, 416, 320, 448}, {288, 416, 304, 448}, {176, 32, 312, 64}, {0, 32, 172, 64}, {320, 32, 452, 64},
          {256, 416, 272, 448}, {232, 64, 302, 96}, {272, 416, 288, 448}, {304, 64, 464, 96}, {88, 448, 192, 480},
          {448, 480, 480, 512}, {480, 480, 512, 512}, {80, 416, 96, 448}, {136, 96, 234, 128},
          // heading line
          {0, 192, 56, 224}, {376, 160, 480, 192}, {0, 160, 132, 192}, {144, 192, 228, 224}, {256, 160, 368, 192},
          // resolution page
          {0, 64, 226, 96}, {176, 480, 192, 512}, {160, 352, 169, 384}, {144, 352, 153, 384},
          // volume page
          {0, 416, 16, 448}, {16, 416, 32, 448}, {48, 416, 64, 448}, {0, 96, 62, 128}, {64, 96, 134, 128},
          {0, 352, 128, 384}, {128, 352, 136, 384}, {160, 480, 176, 512},
          // controls page: key pictures, then labels
          {96, 416, 112, 448}, {128, 416, 144, 448}, {144, 416, 160, 448}, {53, 384, 88, 416}, {160, 416, 192, 448},
          {0, 384, 30, 416}, {320, 416, 336, 448}, {112, 416, 128, 448}, {30, 384, 53, 416}, {88, 384, 112, 416},
          {416, 128, 508, 160}, {0, 224, 100, 256}, {392, 96, 476, 128}, {328, 96, 384, 128}, {96, 128, 166, 160},
          {168, 128, 216, 160}, {232, 192, 354, 224}, {360, 192, 482, 224}, {224, 128, 294, 160},
          {456, 32, 498, 64}, {296, 128, 366, 160}, {368, 128, 410, 160}}},
        {"weaponmenu00.png",
         {{192, 0, 216, 24}, {96, 0, 120, 24}, {32, 0, 56, 24}, {128, 0, 152, 24}, {224, 0, 248, 24},
          {160, 0, 184, 24}, {256, 0, 280, 24}, {64, 0, 88, 24}, {480, 480, 512, 512}, {448, 480, 480, 512}}},
        {"weaponmeter00.png",
         {{0, 32, 32, 56}, {0, 56, 24, 64}, {464, 496, 504, 512}, {0, 22, 16, 26}, {16, 22, 32, 26},
          {32, 22, 48, 26}, {48, 21, 64, 27}, {64, 18, 80, 30}}},
        {"gamemenu00.png",
         {{0, 0, 96, 16}, {96, 0, 128, 16}, {128, 0, 208, 16}, {0, 16, 72, 32}, {72, 16, 132, 32},
          {136, 16, 184, 32}, {192, 16, 282, 32}}},
        {"sloticon00.png", {{0, 0, 16, 16}, {16, 0, 32, 16}, {32, 0, 48, 16}}},
        {"itemfont00.png", {}},
    };
    // By reference, because the loop adds to the cases themselves. The itemfont00.png entry starts
    // empty and gets all of its rectangles here.
    for (CutCase& c : cases) {
        const std::string image = c.image;
        if (image == "option00.png") {
            for (int d = 0; d < 10; ++d) {
                // Ten digits 16 wide and 32 high fill x from 0 to 160, right up to the cell listed
                // above at 160.
                c.rects.push_back({16 * d, 480, 16 * d + 16, 512});
            }
        } else if (image == "weaponmeter00.png") {
            for (int d = 0; d < 10; ++d) {
                // Digit 0 spans x 352 to 368, and digit 9 ends at 512.
                c.rects.push_back({352 + 16 * d, 0, 368 + 16 * d, 16});
            }
            for (int row = 0; row < 6; ++row) {
                // The six weapon pictures lie side by side although they are numbered as rows:
                // number 0 spans x 32 to 64 and number 5 spans 192 to 224.
                c.rects.push_back({32 + 32 * row, 32, 64 + 32 * row, 56});
            }
        } else if (image == "itemfont00.png") {
            for (int id = 1; id <= 20; ++id) {
                // Ids start at 1, so id 1 is the strip from y 0 to 16 and id 20 ends at 320, where
                // the twelve strips of the next loop begin. Those end at 320 + 16 * 12 = 512.
                c.rects.push_back({0, 16 * (id - 1), 80, 16 * id});
            }
            for (int k = 0; k < 12; ++k) {
                c.rects.push_back({0, 320 + 16 * k, 80, 336 + 16 * k});
            }
            for (int k = 0; k < 4; ++k) {
                // A second column beside the strips, in two runs of four: the first covers y 0 to
                // 64 and the second y 64 to 128.
                c.rects.push_back({80, 16 * k, 176, 16 * k + 16});
                c.rects.push_back({80, 64 + 16 * k, 176, 80 + 16 * k});
            }
        }
    }
    return cases;
}

TEST_F(ImageGeneratorTest, EveryRectangleTheScreensCutIsADrawnCell)
{
    ASSERT_TRUE(generated);
    for (const CutCase& c : cutCases()) {
        SCOPED_TRACE(c.image);
        const auto cells = readCells(out / "cells" / (stemOf(c.image) + ".txt"));
        ASSERT_FALSE(cells.empty());
        // Guards against a case that none of the branches in cutCases filled, which would pass
        // without checking anything.
        ASSERT_FALSE(c.rects.empty());
        // The match must be exact. A larger cell that merely contains the rectangle does not
        // count, and each rectangle without a match is reported with its corners.
        for (const Rect& r : c.rects) {
            const bool found =
                std::any_of(cells.begin(), cells.end(), [&](const auto& cell) { return cell.second == r; });
            EXPECT_TRUE(found) << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
        }
    }
}

// The opaque part of an area, cut to its bounding box, as text rows.
std::vector<std::string> shapeOf(const DecodedPng& png, const Rect& area)
{
    // Starts inside out, with left at the area's right edge and so on, so the first drawn pixel
    // sets all four sides. If nothing is drawn, top stays below bottom on the screen and the
    // result has no rows.
    Rect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (png.at(x, y).a != 0) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    std::vector<std::string> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        std::string row;
        for (int x = box.left; x < box.right; ++x) {
            const imagekit::Rgba p = png.at(x, y);
            // All four channels go into the text, so two shapes are equal only if colours and
            // alpha match too, not just the outline.
            row += std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
                   std::to_string(p.a) + " ";
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(ImageGeneratorTest, RingIconsAreTheirWeaponsMeterPictures)
{
    ASSERT_TRUE(generated);
    const DecodedPng ring = decodePng(out / "data/game/image/common/weaponmenu00.png");
    const DecodedPng meter = decodePng(out / "data/game/image/common/weaponmeter00.png");
    ASSERT_TRUE(ring.ok && meter.ok);
    // Ring position (the weapon code) -> meter row, as the weapons are kept.
    const struct {
        // For code 1 the ring icon starts at x 96, and meter row 3 is the cell from x 32 + 32 * 3
        // = 128 to 160.
        int code, meterRow, ringLeft;
    } weapons[] = {{1, 3, 96}, {2, 1, 32}, {3, 4, 128}, {5, 5, 160}, {6, 0, 256}, {7, 2, 64}};
    std::set<std::vector<std::string>> pictures;
    for (const auto& w : weapons) {
        // The ring cell is 24 wide and the meter cell 32. Cutting both to their drawn pixels makes
        // the comparison independent of where the picture sits in its cell.
        const auto icon = shapeOf(ring, {w.ringLeft, 0, w.ringLeft + 24, 24});
        const auto picture = shapeOf(meter, {32 + 32 * w.meterRow, 32, 64 + 32 * w.meterRow, 56});
        EXPECT_EQ(icon, picture) << "code " << w.code;
        // Six different pictures are required, otherwise a mix-up between two weapons that look
        // alike would go unseen above.
        EXPECT_TRUE(pictures.insert(picture).second) << "meter row " << w.meterRow << " looks like another";
    }
    // Runs over all eight ring positions, so codes 0 and 4, which have no entry in the table, must
    // give -1.
    for (int code = 0; code < 8; ++code) {
        const auto it =
            std::find_if(std::begin(weapons), std::end(weapons), [&](const auto& w) { return w.code == code; });
        EXPECT_EQ(imagegen::WeaponMenuImage::weaponOfRow(code), it == std::end(weapons) ? -1 : it->meterRow)
            << "code " << code;
    }
}

} // namespace
