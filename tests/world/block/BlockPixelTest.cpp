// Every block class on its floor tiles, drawn by the game through OpenGL
// (under Xvfb) with the packed art, as the play scene draws the world: the
// back buffer must hold exactly what the frame's layer batches say, and each
// block's sprite must show its own picture in its own cell.
//
// Set QD_PIXEL_DUMP to a folder to keep the frame ("blocks-gl.png") and the
// expected picture ("blocks-expected.png") for looking at.
#include "engine/graphics/Graphics.h"
#include "engine/io/Archive.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/block/AppleTree.h"
#include "world/block/AppleTreeLeaf.h"
#include "world/block/BlockFactory.h"
#include "world/block/Plant.h"
#include "world/map/MassData.h"

#include "support/GameHarness.h"
#include "support/SdlTestWindow.h"
#include "support/WorldPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace worldpicture;

const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// The world's cell at the top-left of the screen.
constexpr uint32_t kLeftColumn = 20;
constexpr uint32_t kTopRow = 40;

// A block and the frame that shows which block it is.
struct Shown {
    const Block::Block* block;
    uint32_t entry;
    uint32_t step;
    bool alone;  // nothing else is drawn over its picture
};

TEST(BlockPixelTest, EveryClassShowsItsOwnPictureInItsCellOnItsTiles)
{
    {
        SdlTestWindow probe(16, 16);
        if (!probe.ok()) {
            GTEST_SKIP() << probe.why();
        }
    }
    GameHarness harness(GameHarness::Display::Real);
    harness.start();
    ASSERT_NE(WorldContext::instance, nullptr);
    WorldContext& world = *WorldContext::instance;
    Graphics& graphics = *Graphics::getInstance();
    const uint32_t width = graphics.getWidth();
    const uint32_t height = graphics.getHeight();
    ASSERT_GE(width, 1280u);
    ASSERT_GE(height, 720u);

    // Floor everywhere on screen and a little past it: plain, with the
    // second floor and the treasure-room floor in patches.
    const uint32_t columns = width / 32 + 2;
    const uint32_t rows = height / 32 + 2;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            MassData* cell = world.map->getCell(kLeftColumn + c, kTopRow + r);
            ASSERT_NE(cell, nullptr);
            const uint32_t variant = (c / 6 + r / 5) % 5 == 3 ? 1 : (c >= 44 && r >= 24 ? 7 : 0);
            auto* tile = TaskList::createBack<Tile::Tile>(world.getPool(ObjectCategory::Tiles), cell, cell->centre, variant);
            ASSERT_NE(tile, nullptr);
            cell->tileVariant = variant;
            cell->tile = tile;
        }
    }

    // Every class the factory makes, each alone three cells from the next
    // and four rows from the row above (solid ground stands two cells tall).
    std::vector<BlockType> types = {BlockType::Grass, BlockType::Pot, BlockType::Dirt, BlockType::WoodenBox,
                                    BlockType::GoldChest, BlockType::PlatinumChest, BlockType::GoldenMushroom};
    for (uint32_t t = toIndex(BlockType::AppleSeeding); t <= toIndex(BlockType::Hydrangea); ++t) {
        types.push_back(static_cast<BlockType>(t));
    }
    for (BlockType t : {BlockType::Stone, BlockType::Sand, BlockType::Clay, BlockType::CoalOre, BlockType::CopperOre,
                        BlockType::IronOre, BlockType::GoldOre, BlockType::DiamondOre, BlockType::CopperBlock,
                        BlockType::GoldBlock}) {
        types.push_back(t);
    }
    const uint32_t perRow = (width / 32 - 4) / 3;
    std::vector<Shown> shown;
    for (size_t i = 0; i < types.size(); ++i) {
        const uint32_t column = kLeftColumn + 2 + 3 * static_cast<uint32_t>(i % perRow);
        const uint32_t row = kTopRow + 4 + 4 * static_cast<uint32_t>(i / perRow);
        Block::Block* b = Block::create(types[i], *world.map->getCell(column, row));
        ASSERT_NE(b, nullptr) << toIndex(types[i]);
        shown.push_back({b, 0, 0, true});
    }
    // The tree with its leaves, and a patch of ground that tiles.
    const uint32_t groundRow = kTopRow + 4 + 4 * static_cast<uint32_t>((types.size() + perRow - 1) / perRow) + 2;
    ASSERT_LT(groundRow + 4, kTopRow + height / 32);
    auto* tree = static_cast<Block::AppleTree*>(Block::create(BlockType::AppleTree, *world.map->getCell(kLeftColumn + 6, groundRow)));
    ASSERT_NE(tree, nullptr);
    shown.push_back({tree, 0, 0, false});
    for (uint32_t spot = 0; spot < Block::AppleTree::kSpotCount; ++spot) {
        auto* leaf = static_cast<Block::AppleTreeLeaf*>(tree->spotCell(spot)->block);
        ASSERT_NE(leaf, nullptr);
        shown.push_back({leaf, leaf->look(), 1, false});
    }
    const char* patch[] = {"DDDSS", "DDD.G", ".DD.."};
    for (uint32_t r = 0; r < 3; ++r) {
        for (uint32_t c = 0; c < 5; ++c) {
            const char mark = patch[r][c];
            if (mark != '.') {
                const BlockType type = mark == 'D' ? BlockType::Dirt : mark == 'S' ? BlockType::Stone : BlockType::GoldOre;
                ASSERT_NE(Block::create(type, *world.map->getCell(kLeftColumn + 16 + c, groundRow + r)), nullptr);
            }
        }
    }
    // As the generator's last steps: every block looks at its neighbours.
    TaskList::Iterator blocks = world.getPool(ObjectCategory::Blocks)->iterate();
    while (Task* task = blocks.next()) {
        static_cast<Block::Block*>(task)->refreshLook();
    }

    // The screen's top-left is the world's (left column, top row) corner.
    world.camera = Vector3{-float(kLeftColumn) * 32.0f, -float(kTopRow) * 32.0f, 0.0f};
    const Vector3 middle{float(kLeftColumn) * 32.0f + float(width) / 2, 0.0f, float(kTopRow) * 32.0f + float(height) / 2};
    WorldPictureScene& scene = harness.show<WorldPictureScene>(middle);
    ASSERT_TRUE(harness.step());
    ASSERT_EQ(scene.pixels.width, width);
    ASSERT_EQ(scene.pixels.height, height);

    // The picture the batches make, and the bare floor.
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable());
    const Slices tiles = decodeList(archive, kTileList);
    const Slices objects = decodeList(archive, DataTables::kObjectList);
    Reference floor(width, height);
    floor.paint(quadsOf(world, DrawLayerId::Tiles), tiles, world.camera);
    Reference expected = floor;
    expected.paint(quadsOf(world, DrawLayerId::Shadows), objects, world.camera);
    expected.paint(quadsOf(world, DrawLayerId::Objects), objects, world.camera);
    savePicture("blocks-gl.png", width, height, [&](uint32_t x, uint32_t y) { return glAt(scene.pixels, x, y); });
    savePicture("blocks-expected.png", width, height, [&](uint32_t x, uint32_t y) { return expected.at(x, y); });

    uint64_t compared = 0;
    uint64_t wrong = 0;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (expected.unsure(x, y)) {
                continue;
            }
            ++compared;
            if (difference(glAt(scene.pixels, x, y), expected.at(x, y)) > 3.0f && wrong++ < 5) {
                const Rgb g = glAt(scene.pixels, x, y);
                const Rgb e = expected.at(x, y);
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the layers' picture: " << g.r * 255
                              << " " << g.g * 255 << " " << g.b * 255 << " for " << e.r * 255 << " " << e.g * 255
                              << " " << e.b * 255;
            }
        }
    }
    EXPECT_GT(compared, uint64_t{width} * height * 9 / 10);
    EXPECT_EQ(wrong, 0u);

    // Each sprite, placed from its cell and its row's frame alone.
    for (const Shown& s : shown) {
        const Block::Block& b = *s.block;
        SCOPED_TRACE("type " + std::to_string(b.type) + " at column " + std::to_string(b.cell->column) + ", row " +
                     std::to_string(b.cell->row));
        uint32_t entry = s.entry;
        uint32_t step = s.step;
        if (b.kind == BlockKind::Solid) {
            entry = b.animEntry;
            step = 4;  // the front face: a lone block's south edge, a mineral's face
        } else if (b.kind == BlockKind::Plant) {
            step = b.animStep;
        }
        const float* rect = nullptr;
        const float* offset = nullptr;
        float slot = 0;
        ASSERT_FALSE(b.row->getFrame(entry, step, &rect, &offset, &slot));
        const auto slice = static_cast<uint32_t>(slot);
        const int frameWidth = int(rect[2] - rect[0]);
        const int frameHeight = int(rect[3] - rect[1]);
        // In its own cell: the picture's anchor is the cell's centre.
        const float anchorX = b.cell->centre.x + world.camera.x;
        const float anchorY = b.cell->centre.z - b.position.y + world.camera.y;
        const int left = int(std::lround(anchorX - offset[0]));
        const int top = int(std::lround(anchorY - offset[1]));
        EXPECT_LE(left, int(anchorX));
        EXPECT_GE(left + frameWidth, int(anchorX));
        uint32_t opaque = 0;
        uint32_t visible = 0;
        uint32_t exact = 0;
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const std::array<float, 4> t = objects.texel(slice, int(rect[0]) + x, int(rect[1]) + y);
                const int sx = left + x;
                const int sy = top + y;
                if (t[3] < 1.0f || sx < 0 || sy < 0 || sx >= int(width) || sy >= int(height)) {
                    continue;
                }
                ++opaque;
                const Rgb seen = glAt(scene.pixels, uint32_t(sx), uint32_t(sy));
                visible += difference(seen, floor.at(uint32_t(sx), uint32_t(sy))) > 8.0f ? 1 : 0;
                exact += difference(seen, Rgb{t[0], t[1], t[2]}) <= 3.0f ? 1 : 0;
            }
        }
        ASSERT_GT(opaque, 20u);
        EXPECT_GE(visible, opaque * 6 / 10) << "something of its size stands there";
        if (s.alone) {
            EXPECT_GE(exact, opaque * 97 / 100) << "its own picture, texel for texel";
        }
    }
}

}  // namespace
