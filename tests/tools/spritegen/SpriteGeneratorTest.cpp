// The generated art and tables, as the game will load them: every list's
// images share one size and plain RGBA, the fixed cells are where the code
// cuts them, every frame of every table lies inside its image and shows
// something, and each table row holds what its class or action uses.
#include "engine/io/FileList.h"
#include "host/imaging/ImagingFactory.h"
#include "tools/spritegen/NameTables.h"
#include "tools/spritegen/SpriteGenerator.h"
#include "tools/spritegen/TerrainArt.h"

#include "TableStructure.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <array>
#include <cmath>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace hr = host::hr;

// One decoded image as the tests look at it. The pixel bytes are blue, green, red, alpha, with
// rows packed at width * 4 bytes. decoded stays false unless the whole pixel copy succeeded, so
// check it before reading pixels.
struct Picture {
    uint32_t width = 0, height = 0;
    host::WicPixelFormat format{};
    bool srgb = false;
    std::vector<uint8_t> bgra;
    bool decoded = false;

    // Alpha is the fourth byte of a pixel. In a 64 wide picture, pixel (1, 2) has it at (2 * 64 +
    // 1) * 4 + 3 = 519. There is no range check, so callers keep x and y inside the picture.
    uint8_t alpha(int x, int y) const { return bgra[(size_t(y) * width + x) * 4 + 3]; }
    // Looks for a pixel with non-zero alpha, so a faint one counts too. Right and bottom are
    // exclusive, an empty rectangle gives false, and the rectangle must already be known to lie
    // inside the picture.
    bool anyOpaque(float l, float t, float r, float b) const
    {
        for (int y = int(t); y < int(b); ++y) {
            for (int x = int(l); x < int(r); ++x) {
                if (alpha(x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Pixel rectangle with exclusive right and bottom. The defaulted comparison is what lets whole
// maps of cells be compared with one EXPECT_EQ.
struct Rect4 {
    int left, top, right, bottom;
    friend bool operator==(const Rect4&, const Rect4&) = default;
};

// Ends in a slash because image names are appended to it directly. One side of that + has to be a
// std::string, since two plain C strings cannot be added.
constexpr const char* kObjectFolder = "data/game/image/entity/object/";

// Runs the generator once and shares its output among the tests through static members. Tests that
// read generated files first assert the generated flag, so a failed run is reported as such and
// not as a string of odd mismatches.
class SpriteGeneratorTest : public testing::Test {
protected:
    // googletest calls this once before the first test of the suite. The folder is made first
    // because its path is where the generator writes.
    static void SetUpTestSuite()
    {
        scratch = std::make_unique<TempFolder>(false);
        out = scratch->path();
        generated = spritegen::generateSprites(std::string(QD_SOURCE_DIR) + "/data/recipes/tables", out.string());
    }
    // Statics survive the suite, so the picture cache is emptied along with the folder. If the
    // suite is repeated in one process, the old pictures would otherwise stand in for newly
    // generated ones.
    static void TearDownTestSuite()
    {
        pictures.clear();
        scratch.reset();
    }

    static std::string text(const fs::path& path) { return readFileBytes(path.string()); }

    // Decodes an image on first use and caches it by loader path, as several tests look at the
    // same sheets. The returned reference stays valid while more pictures are added, because
    // std::map does not move its elements.
    static const Picture& picture(const std::string& loaderPath)
    {
        auto it = pictures.find(loaderPath);
        if (it != pictures.end()) {
            return it->second;
        }
        // The entry is made before decoding, so a failed image is cached as well, with decoded
        // still false. Callers see the failure through that flag.
        Picture& p = pictures[loaderPath];
        const std::string bytes = text(out / loaderPath);
        // The bytes and the factory are declared before the decoder and the frame, so they are
        // destroyed after both.
        host::ImagingFactory factory;
        std::unique_ptr<host::BitmapDecoder> decoder;
        std::unique_ptr<host::BitmapFrameDecode> frame;
        // The && keeps getFrame from running when no decoder was created.
        if (factory.createDecoderFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), decoder) ==
                hr::S_OK &&
            decoder->getFrame(0, frame) == hr::S_OK) {
            frame->getSize(p.width, p.height);
            frame->getPixelFormat(p.format);
            uint8_t intent = 0;
            // Here S_OK means that the file declares an sRGB rendering intent. The list test wants
            // this to be false.
            p.srgb = frame->getSrgbRenderingIntent(intent) == hr::S_OK;
            // Widening to size_t first keeps the product out of 32-bit arithmetic. The buffer must
            // be sized before copyPixels, which is given its size and a row step of width * 4.
            p.bgra.resize(size_t{p.width} * p.height * 4);
            p.decoded = frame->copyPixels(size_t{p.width} * 4, p.bgra.size(), p.bgra.data()) == hr::S_OK;
        }
        return p;
    }

    // The loader paths a list names, in order.
    static std::vector<std::string> listNames(const std::string& listPath)
    {
        const std::string bytes = text(out / listPath);
        FileList list(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        std::vector<std::string> names;
        for (uint32_t i = 0; i < list.getCount(); ++i) {
            // Each name is copied into a string of its own, so the result does not depend on the
            // list or its bytes once they go out of scope.
            names.emplace_back(list.getName(i));
        }
        return names;
    }

    // Reads the cell listing written beside the art: a name and four numbers per cell, separated
    // by white space. Reading stops at the first group that does not parse, which leaves the map
    // short and makes the comparison with the expected cells fail.
    static std::map<std::string, Rect4> cells(const std::string& stem)
    {
        std::map<std::string, Rect4> result;
        std::istringstream in(text(out / "cells" / (stem + ".txt")));
        std::string name;
        Rect4 r{};
        while (in >> name >> r.left >> r.top >> r.right >> r.bottom) {
            result[name] = r;
        }
        return result;
    }

    // Parses a generated table. Problems are returned in the error field, so callers check that
    // before they index any row.
    static TableStructure table(const std::string& name, TableStructure::Kind kind)
    {
        return TableStructure::read(text(out / "data/game/file" / name), kind);
    }

    static inline std::unique_ptr<TempFolder> scratch;
    static inline fs::path out;
    static inline bool generated = false;
    static inline std::map<std::string, Picture> pictures;
};

// Takes the first image of a list as the measure and holds the others to its size, then checks
// that this size is large enough for the cells cut from it.
TEST_F(SpriteGeneratorTest, ListsNameTheirImagesInOneSizeOfPlainRgba)
{
    ASSERT_TRUE(generated);
    struct Case {
        const char* list;
        const char* folder;
        uint32_t minWidth, minHeight;
        std::vector<std::string> first;  // what the list must start with
    };
    // The minimum sizes follow from the fixed cells: nine 32 pixel tiles make 288, three 32 pixel
    // blasts make 96, and ten digits with two signs at 16 pixels make 192.
    const Case cases[] = {
        {"data/game/image/entity/object/object.list", kObjectFolder, 512, 512,
         {"bullet00.png", "smoke00.png", "particle00.png"}},
        {"data/game/image/entity/tile/tile.list", "data/game/image/entity/tile/", 288, 32, {"tile.png"}},
        {"data/game/image/entity/effectadd/effectadd.list", "data/game/image/entity/effectadd/", 96, 32,
         {"hiteffect01.png", "bulleteffect00.png", "explosioneffect00.png"}},
        {"data/game/image/entity/effectalpha/effectalpha.list", "data/game/image/entity/effectalpha/", 192, 16,
         {"numbers.png", "statuseffect00.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::vector<std::string> names = listNames(c.list);
        // Must be fatal, because the loop below indexes names by the positions in first.
        ASSERT_GE(names.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i) {
            // The order matters here, not just the presence: the fixed images have to come first
            // in their list, and in this sequence.
            EXPECT_EQ(names[i], c.folder + c.first[i]);
        }
        uint32_t width = 0, height = 0;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // rfind with start position 0 can match at the very beginning alone, so this is a
            // starts-with test.
            EXPECT_EQ(name.rfind(c.folder, 0), 0u);
            EXPECT_LE(name.size(), 260u);
            const Picture& p = picture(name);
            ASSERT_TRUE(p.decoded);
            EXPECT_EQ(p.format, host::WicPixelFormat::Format32bppBGRA);
            EXPECT_FALSE(p.srgb);
            // Width 0 marks that no image has been measured yet. It also makes the minimum checks
            // after the loop fail if nothing was measured.
            if (width == 0) {
                width = p.width;
                height = p.height;
            }
            EXPECT_EQ(p.width, width);
            EXPECT_EQ(p.height, height);
        }
        EXPECT_GE(width, c.minWidth);
        EXPECT_GE(height, c.minHeight);
    }
    // The object list is one size for all its sheets.
    EXPECT_EQ(picture(std::string(kObjectFolder) + "bullet00.png").width, 512u);
}

// Compares three things that must agree: the rectangles written here, the generator's own cell
// listing, and the pixels in the image.
TEST_F(SpriteGeneratorTest, FixedCellsAreWhereTheCodeCutsThemAndHoldAPicture)
{
    ASSERT_TRUE(generated);
    struct Case {
        const char* image;
        const char* folder;
        std::map<std::string, Rect4> cells;
    };
    std::map<std::string, Rect4> digits, tiles;
    for (int d = 0; d < 10; ++d) {
        // Digits sit side by side in 16 pixel cells, so digit 3 is {48, 0, 64, 16}. The two signs
        // follow directly at 160 and 176.
        digits["digit" + std::to_string(d)] = {16 * d, 0, 16 * d + 16, 16};
    }
    digits["minus"] = {160, 0, 176, 16};
    digits["plus"] = {176, 0, 192, 16};
    for (int v = 0; v < 9; ++v) {
        // Variant 8, the last one, is {256, 0, 288, 32}, which is where the 288 pixel width in the
        // opacity loop below comes from.
        tiles["variant" + std::to_string(v)] = {32 * v, 0, 32 * v + 32, 32};
    }
    // Cells may overlap: the shell rectangle {3, 6, 13, 16} lies within the gun cell {0, 0, 16,
    // 16}. Moving or redrawing one of them affects the other.
    const Case cases[] = {
        {"bullet00", kObjectFolder,
         {{"gun", {0, 0, 16, 16}}, {"grenade", {16, 0, 32, 16}}, {"missile", {32, 0, 64, 32}}, {"shell", {3, 6, 13, 16}}}},
        {"smoke00", kObjectFolder,
         {{"big0", {0, 0, 32, 32}}, {"big1", {32, 0, 64, 32}}, {"big2", {64, 0, 96, 32}},
          {"small0", {0, 32, 16, 48}}, {"small1", {16, 32, 32, 48}}, {"small2", {0, 48, 16, 64}}}},
        {"particle00", kObjectFolder, {{"leaf", {0, 0, 16, 16}}}},
        {"hiteffect01", "data/game/image/entity/effectadd/", {{"spark", {0, 0, 32, 32}}}},
        {"bulleteffect00", "data/game/image/entity/effectadd/", {{"flash", {0, 0, 32, 32}}}},
        {"explosioneffect00", "data/game/image/entity/effectadd/",
         {{"blast0", {0, 0, 32, 32}}, {"blast1", {32, 0, 64, 32}}, {"blast2", {64, 0, 96, 32}}}},
        {"numbers", "data/game/image/entity/effectalpha/", digits},
        {"statuseffect00", "data/game/image/entity/effectalpha/", {{"levelUp", {0, 0, 64, 16}}}},
        {"tile", "data/game/image/entity/tile/", tiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        // Whole maps are compared, so an extra, missing or renamed cell fails just as a shifted
        // one does.
        EXPECT_EQ(cells(c.image), c.cells);
        const Picture& p = picture(std::string(c.folder) + c.image + ".png");
        ASSERT_TRUE(p.decoded);
        for (const auto& [name, r] : c.cells) {
            SCOPED_TRACE(name);
            // These are fatal because anyOpaque does no range check and would read past the pixel
            // buffer.
            ASSERT_LE(r.right, int(p.width));
            ASSERT_LE(r.bottom, int(p.height));
            EXPECT_TRUE(p.anyOpaque(float(r.left), float(r.top), float(r.right), float(r.bottom)));
        }
    }
    // Tiles are floor: every pixel of every variant is opaque.
    const Picture& tile = picture("data/game/image/entity/tile/tile.png");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 288; ++x) {
            ASSERT_EQ(tile.alpha(x, y), 255) << x << "," << y;
        }
    }
}

TEST_F(SpriteGeneratorTest, AdditiveEffectsLieOnTransparentBlack)
{
    ASSERT_TRUE(generated);
    for (const char* name : {"hiteffect01.png", "bulleteffect00.png", "explosioneffect00.png"}) {
        SCOPED_TRACE(name);
        const Picture& p = picture(std::string("data/game/image/entity/effectadd/") + name);
        ASSERT_TRUE(p.decoded);
        // Walks the buffer pixel by pixel, four bytes at a time. Colour under zero alpha is
        // invisible in ordinary viewing but would show up in a blend that adds colour without
        // weighting it by alpha.
        for (size_t i = 0; i < p.bgra.size(); i += 4) {
            if (p.bgra[i + 3] == 0) {
                // The OR of the three colour bytes is 0 exactly when all of them are 0.
                ASSERT_EQ(p.bgra[i] | p.bgra[i + 1] | p.bgra[i + 2], 0) << "pixel " << i / 4;
            }
        }
        // The corner of a cell stays dark: a burst fades out before its edge.
        EXPECT_EQ(p.alpha(0, 0), 0);
    }
}

TEST_F(SpriteGeneratorTest, TablesReadCompletelyWithEveryRow)
{
    ASSERT_TRUE(generated);
    struct Case {
        const char* name;
        TableStructure::Kind kind;
        uint32_t rows;
    };
    // Row counts are fixed on purpose. Adding a block, item or character row means changing the
    // number here, and other tests index rows on the strength of these counts.
    for (const Case& c : {Case{"block.txt", TableStructure::Kind::Block, 78},
                          Case{"item.txt", TableStructure::Kind::Item, 72},
                          Case{"character.txt", TableStructure::Kind::Character, 6}}) {
        SCOPED_TRACE(c.name);
        // Read as raw bytes and not through table(), because the start of the file is inspected as
        // well.
        const std::string bytes = text(out / "data/game/file" / c.name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");  // a byte-order mark would hide the N tag
        const TableStructure t = TableStructure::read(bytes, c.kind);
        EXPECT_EQ(t.error, "");
        EXPECT_EQ(t.count, c.rows);
        EXPECT_EQ(t.status.size(), c.rows);
    }
    // The drop table is hand-written and packed as it is.
    const TableStructure drops =
        TableStructure::read(readFileBytes(std::string(QD_SOURCE_DIR) + "/data/game/file/drop.txt"), TableStructure::Kind::Drop);
    EXPECT_EQ(drops.error, "");
    // Six rows are the least that works, as the chest test indexes drop tables up to 5.
    EXPECT_GE(drops.count, 6u);
}

// Follows each table entry to its sheet and checks its rectangles against the real pixels, then
// checks that its sequence stays within one direction's frames.
TEST_F(SpriteGeneratorTest, EveryFrameLiesInsideItsImageAndShowsSomething)
{
    ASSERT_TRUE(generated);
    const std::vector<std::string> names = listNames("data/game/image/entity/object/object.list");
    for (const auto& [file, kind] : {std::pair{"block.txt", TableStructure::Kind::Block},
                                     std::pair{"item.txt", TableStructure::Kind::Item},
                                     std::pair{"character.txt", TableStructure::Kind::Character}}) {
        const TableStructure t = table(file, kind);
        ASSERT_EQ(t.error, "") << file;
        for (size_t row = 0; row < t.images.size(); ++row) {
            // Column 6 holds the four-direction flag in character rows alone. In block rows the
            // same column is a box coordinate, so the kind has to be tested first.
            const bool four = kind == TableStructure::Kind::Character && t.status[row][6] == "1";
            for (const TableEntry& e : t.images[row]) {
                SCOPED_TRACE(std::string(file) + " row " + std::to_string(row) + " " + e.action + " " + e.image);
                const std::string path = kObjectFolder + e.image;
                ASSERT_NE(std::find(names.begin(), names.end(), path), names.end()) << "not in object.list";
                const Picture& p = picture(path);
                ASSERT_TRUE(p.decoded);
                ASSERT_EQ(e.rects.size(), e.frameCount);
                for (const std::vector<float>& r : e.rects) {
                    EXPECT_GE(r[0], 0);
                    EXPECT_GE(r[1], 0);
                    // Left below right and top below bottom rule out empty or mirrored rectangles.
                    EXPECT_LT(r[0], r[2]);
                    EXPECT_LT(r[1], r[3]);
                    ASSERT_LE(r[2], float(p.width));
                    ASSERT_LE(r[3], float(p.height));
                    EXPECT_TRUE(p.anyOpaque(r[0], r[1], r[2], r[3])) << r[0] << "," << r[1];
                }
                // A directional entry stores its frames as equal groups, one per direction. With
                // 24 frames and eight directions each group has 3, so sequence steps may be 0 to
                // 2. Steps count inside a group and do not index the full frame list.
                const uint32_t groups = e.directional ? (four ? 4 : 8) : 1;
                EXPECT_EQ(e.frameCount % groups, 0u);
                for (uint32_t s : e.sequence) {
                    ASSERT_LT(s, e.frameCount / groups);
                }
            }
        }
    }
}

// The auto-tiling table (same-type mask, entry, edge mask).
struct DirtCase {
    int mask, entry, edges;
};
// Each neighbour bit removes one edge bit from 15: mask bit 1 removes 2, 4 removes 8, 16 removes 1
// and 64 removes 4. Mask 5 is 1 + 4, so its edges are 15 - 2 - 8 = 5. The sixteen masks use the
// entries 0 to 15 once each, so a change to one entry number must be matched by another.
constexpr DirtCase kDirtTable[] = {{0, 0, 15},  {1, 4, 13},  {4, 1, 7},   {5, 13, 5},  {16, 2, 14}, {17, 6, 12},
                                   {20, 7, 6},  {21, 10, 4}, {64, 3, 11}, {65, 15, 9}, {68, 5, 3},  {69, 14, 1},
                                   {80, 9, 10}, {81, 12, 8}, {84, 8, 2},  {85, 11, 0}};

// Checks the mask and entry functions against the table above, then that the generated entries
// have the frames those edges call for.
TEST_F(SpriteGeneratorTest, DirtEntriesFollowTheTilingTable)
{
    ASSERT_TRUE(generated);
    const TableStructure blocks = table("block.txt", TableStructure::Kind::Block);
    ASSERT_EQ(blocks.error, "");
    const std::vector<TableEntry>& dirt = blocks.images[spritegen::kDirtType];
    ASSERT_EQ(dirt.size(), 16u);
    for (const DirtCase& c : kDirtTable) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(spritegen::dirtEntryOfMask(c.mask), c.entry);
        EXPECT_EQ(spritegen::dirtEdgesOfEntry(c.entry), c.edges);
        // Four quarters, then one step per edge of the table's mask.
        const TableEntry& e = dirt[size_t(c.entry)];
        // Mask 5 gives entry 13 with edges 5. Two bits are set in 5, so the entry must have 4 + 2
        // = 6 frames.
        EXPECT_EQ(e.frameCount, 4u + uint32_t(std::popcount(unsigned(c.edges))));
        EXPECT_EQ(e.sequence.size(), e.frameCount);
        for (uint32_t q = 0; q < 4; ++q) {
            // Frames 0 to 3 are the quarters, each 16 by 16. Edge frames come after them and are
            // not held to that size.
            EXPECT_EQ(e.rects[q][2] - e.rects[q][0], 16);
            EXPECT_EQ(e.rects[q][3] - e.rects[q][1], 16);
        }
    }
    // The quarters of Dirt next to Dirt join without a seam: the quarter
    // rim only shows on sides without Dirt, so the all-sides entry's
    // quarters differ from the lone block's.
    EXPECT_NE(dirt[11].rects[0], dirt[0].rects[0]);
}

TEST_F(SpriteGeneratorTest, BlockRowsHoldWhatTheirClassesUse)
{
    ASSERT_TRUE(generated);
    const TableStructure t = table("block.txt", TableStructure::Kind::Block);
    ASSERT_EQ(t.error, "");
    // Number of steps in the sequence, which can be far larger than the number of frames because
    // steps may repeat frames.
    auto steps = [&](int type, size_t entry) { return t.images[size_t(type)][entry].sequence.size(); };
    for (int type = spritegen::kFirstMineralType; type <= spritegen::kLastMineralType; ++type) {
        SCOPED_TRACE(type);
        ASSERT_EQ(t.images[size_t(type)].size(), 1u);
        EXPECT_EQ(steps(type, 0), 5u);  // four quarters and the front face
        EXPECT_EQ(t.images[size_t(type)][0].frameCount, 5u);
    }
    // Plant types are 1 and 10 to 31. They share one rule: a single entry that plays 120 steps
    // over at least two frames.
    std::vector<int> plants = {1};
    for (int type = 10; type <= 31; ++type) {
        plants.push_back(type);
    }
    for (int type : plants) {
        SCOPED_TRACE(type);
        ASSERT_EQ(t.images[size_t(type)].size(), 1u);
        EXPECT_EQ(steps(type, 0), 120u);
        EXPECT_GE(t.images[size_t(type)][0].frameCount, 2u);  // it moves
    }
    for (int type : {2, 4, 5, 8, 9}) {  // containers and the golden mushroom
        SCOPED_TRACE(type);
        EXPECT_EQ(t.images[size_t(type)].size(), 1u);
    }
    EXPECT_EQ(t.images[6].size(), 2u);  // trunk and crown
    ASSERT_EQ(t.images[7].size(), 3u);  // three leaf looks
    for (const TableEntry& look : t.images[7]) {
        EXPECT_EQ(look.frameCount, 2u);
        EXPECT_EQ(look.sequence, (std::vector<uint32_t>{0, 1}));
    }
    // Row 0 has no picture, so its part of the table is a lone E.
    EXPECT_TRUE(t.images[0].empty());

    // Every type a block class makes: hit points, a box around the position.
    std::vector<int> classTypes;
    for (int type = 1; type <= 31; ++type) {
        classTypes.push_back(type);
    }
    for (int type : {32, 33, 34, 35, 38, 40, 48, 50, 59, 66}) {
        classTypes.push_back(type);
    }
    for (int type : classTypes) {
        SCOPED_TRACE(type);
        const std::vector<std::string>& s = t.status[size_t(type)];
        EXPECT_GE(std::stoi(s[15]), 1) << "hit points";
        // The box columns are not in x, y, z order: 5 and 6 are the lower x and z, 7 and 8 the
        // upper x and z, and 9 and 10 the lower and upper y.
        const float minX = std::stof(s[5]), minZ = std::stof(s[6]), maxX = std::stof(s[7]), maxZ = std::stof(s[8]);
        const float minY = std::stof(s[9]), maxY = std::stof(s[10]);
        EXPECT_TRUE(minX <= 0 && 0 <= maxX && minZ <= 0 && 0 <= maxZ && minY <= 0 && 0 <= maxY);
        EXPECT_LE(maxX - minX, 128);
        EXPECT_LE(maxZ - minZ, 128);
        // The item must be a known name. None has to be among the names as well, since type 3 is
        // checked here and is expected to hold None below.
        EXPECT_GE(spritegen::indexOf(spritegen::itemNames(), s[17]), 0);
    }
    // Seedlings give their fruit; solid terrain leaves its item to the class.
    for (int type = 10; type <= 25; ++type) {
        // Seedling type and item number differ by 9: type 10 gives item 1 and type 25 gives item
        // 16. These are the same items 1 to 16 that the item test expects to be food.
        EXPECT_EQ(t.status[size_t(type)][17], spritegen::itemNames()[size_t(type - 9)]);
    }
    for (int type = spritegen::kFirstMineralType; type <= spritegen::kLastMineralType; ++type) {
        EXPECT_EQ(t.status[size_t(type)][17], "None");
    }
    EXPECT_EQ(t.status[3][17], "None");
    // Dirt gives way quickly, every ore holds out longer.
    for (int ore : {35, 38, 40, 48, 50}) {
        EXPECT_GT(std::stoi(t.status[size_t(ore)][15]), std::stoi(t.status[3][15]));
    }
}

TEST_F(SpriteGeneratorTest, ItemRowsAreWhatAPlayerExpects)
{
    ASSERT_TRUE(generated);
    const TableStructure t = table("item.txt", TableStructure::Kind::Item);
    ASSERT_EQ(t.error, "");
    ASSERT_EQ(t.count, 72u);
    for (size_t id = 0; id < 72; ++id) {
        SCOPED_TRACE(id);
        const std::vector<std::string>& s = t.status[id];
        EXPECT_EQ(s[1], spritegen::itemNames()[id]);
        // Item 0 is a placeholder row without a picture, so the checks for real items are skipped.
        if (id == 0) {
            EXPECT_TRUE(t.images[id].empty());
            continue;
        }
        ASSERT_EQ(t.images[id].size(), 1u);  // world sprite and bag icon in one
        const TableEntry& icon = t.images[id][0];
        EXPECT_EQ(icon.rects[0][2] - icon.rects[0][0], icon.rects[0][3] - icon.rects[0][1]) << "square for the bag";
        EXPECT_EQ(s[17], "1") << "stackable";
        EXPECT_LE(std::stoul(s[18]), 999u) << "three digits";
        // Items 1 to 16 and item 68 are the edible ones. Item 0 never gets here, so the lower
        // bound is left out.
        const bool food = id <= 16 || id == 68;
        EXPECT_EQ(s[13], food ? "1" : "0") << "usable";
        if (food) {
            // The two recovery columns are added, so an item may restore just one of them and
            // still pass.
            EXPECT_GT(std::stoi(s[14]) + std::stoi(s[15]), 0) << "a recovery";
        }
    }
}

TEST_F(SpriteGeneratorTest, CharacterRowsAnimateEveryActionOfTheirLists)
{
    ASSERT_TRUE(generated);
    const TableStructure t = table("character.txt", TableStructure::Kind::Character);
    ASSERT_EQ(t.error, "");
    ASSERT_EQ(t.count, 6u);
    const std::vector<std::string_view>& actions = spritegen::actionNames();
    // Indexes a row's entries by action name and reports an action that occurs twice. The pointers
    // lead into t, so t must outlive the map.
    auto named = [&](size_t row) {
        std::map<std::string, const TableEntry*> byAction;
        for (const TableEntry& e : t.images[row]) {
            EXPECT_TRUE(byAction.emplace(e.action, &e).second) << "twice: " << e.action;
        }
        return byAction;
    };
    // The player: every action 0-67, eight direction groups.
    const auto player = named(1);
    EXPECT_EQ(t.status[1][6], "0");
    // Together with the lookups below this proves an exact match: 68 entries, and each of the 68
    // names found among them.
    EXPECT_EQ(player.size(), 68u);
    for (size_t id = 0; id <= 67; ++id) {
        SCOPED_TRACE(std::string(actions[id]));
        // The map is keyed by std::string and find does not accept a string_view, hence the
        // conversion.
        const auto it = player.find(std::string(actions[id]));
        ASSERT_NE(it, player.end());
        EXPECT_TRUE(it->second->directional);
        EXPECT_EQ(it->second->frameCount % 8, 0u);
    }
    // The charged throw holds at step 13 or 14, so it runs on past them.
    EXPECT_GT(player.at("Weapon5")->sequence.size(), 14u);
    // The slimes: their thirteen actions, four direction groups.
    const std::vector<std::string> slimeActions = {"Init",    "Neutral", "Walk", "Brake", "JumpStart", "JumpUp", "JumpTurn",
                                                   "JumpDown", "Landing", "Jab1", "Hit",   "AerialHit", "Retire"};
    for (size_t row = 2; row <= 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.status[row][6], "1");
        const auto slime = named(row);
        EXPECT_EQ(slime.size(), slimeActions.size());
        for (const std::string& a : slimeActions) {
            // Fatal, because at() below would throw for a missing action.
            ASSERT_TRUE(slime.count(a)) << a;
            EXPECT_TRUE(slime.at(a)->directional);
            EXPECT_EQ(slime.at(a)->frameCount % 4, 0u);
        }
    }
    // The four kinds are told apart by colour: the mean colour of their
    // standing frames lies well apart.
    std::vector<std::array<double, 3>> means;
    for (size_t row = 2; row <= 5; ++row) {
        // Takes the first entry of the row as the standing pose, so the order of entries in the
        // table matters to this check.
        const TableEntry& stand = t.images[row][0];
        const Picture& p = picture(kObjectFolder + stand.image);
        const std::vector<float>& r = stand.rects[0];
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = int(r[1]); y < int(r[3]); ++y) {
            for (int x = int(r[0]); x < int(r[2]); ++x) {
                const uint8_t* px = &p.bgra[(size_t(y) * p.width + x) * 4];
                // Transparent pixels are left out, so the mean describes the body and not how much
                // of the cell it fills.
                if (px[3] != 0) {
                    // The bytes are stored blue first, so indices 2, 1, 0 put the sums in red,
                    // green, blue order.
                    sum = {sum[0] + px[2], sum[1] + px[1], sum[2] + px[0]};
                    ++n;
                }
            }
        }
        ASSERT_GT(n, 0);
        means.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
    }
    for (size_t a = 0; a < means.size(); ++a) {
        for (size_t b = a + 1; b < means.size(); ++b) {
            // Distance is the sum of the channel differences. Means of (200, 80, 60) and (180, 90,
            // 70) give 20 + 10 + 10 = 40, which is not enough. Adding 2 in the message turns the
            // index back into the table row.
            const double d = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) +
                             std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(d, 40) << "kinds " << a + 2 << " and " << b + 2;
        }
    }
}

// Reads the hand-written drop table from the source tree, so it does not depend on the generator's
// output.
TEST_F(SpriteGeneratorTest, ChestsDropMoreThanPots)
{
    const TableStructure drops =
        TableStructure::read(readFileBytes(std::string(QD_SOURCE_DIR) + "/data/game/file/drop.txt"), TableStructure::Kind::Drop);
    ASSERT_EQ(drops.error, "");
    // Adds up the item counts of one drop table, not its number of lines. Each name must be a
    // known item other than number 0.
    auto total = [&](size_t table) {
        uint32_t n = 0;
        for (const auto& [name, count] : drops.drops[table]) {
            EXPECT_GE(spritegen::indexOf(spritegen::itemNames(), name), 1) << name;
            n += count;
        }
        return n;
    };
    const uint32_t pot = total(1);
    EXPECT_GT(pot, 0u);
    for (size_t chest : {2u, 4u, 5u}) {
        EXPECT_GT(total(chest), pot) << chest;
    }
    EXPECT_GT(total(5), total(4));
}

} // namespace
