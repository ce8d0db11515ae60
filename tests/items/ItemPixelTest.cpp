// Every item kind lying on the floor with its shadow, and one in the air,
// drawn by the game through OpenGL (under Xvfb) with the packed art as the
// play scene draws the world: the back buffer must hold exactly what the
// layer batches say, and each resting item must show its own picture, with
// its glow, where it lies.
//
// Set QD_PIXEL_DUMP to a folder to keep the frame ("items-gl.png") and the
// expected picture ("items-expected.png") for looking at.
#include "engine/graphics/Graphics.h"
#include "engine/io/Archive.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

#include "support/GameHarness.h"
#include "support/SdlTestWindow.h"
#include "support/WorldPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace worldpicture;

const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// The world's cell at the top-left of the screen.
constexpr uint32_t kLeftColumn = 30;
constexpr uint32_t kTopRow = 60;
// Items this far apart, so no two pictures touch.
constexpr float kSpacing = 48.0f;

TEST(ItemPixelTest, EveryKindShowsItsOwnPictureWhereItLies)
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

    // Plain floor over the whole screen and a little past it.
    ASSERT_TRUE(layFloor(world, kLeftColumn, kTopRow, width, height));

    // Each kind in id order, row by row; then one high in the air, whose
    // shadow lies apart from it at half size.
    const Vector3 origin{float(kLeftColumn) * 32.0f, 0.0f, float(kTopRow) * 32.0f};
    const uint32_t perRow = uint32_t((float(width) - 2 * kSpacing) / kSpacing);
    TaskList& pool = *world.getPool(ObjectCategory::Items);
    std::vector<Item::Item*> lying;
    for (uint32_t id = 1; id < kItemCount; ++id) {
        const uint32_t i = id - 1;
        const Vector3 at{origin.x + kSpacing * float(1 + i % perRow), 0.0f, origin.z + kSpacing * float(2 + i / perRow)};
        Item::create(static_cast<ItemId>(id), at, 0.0f, 1, 0.0f, 0.0f);
        auto* item = dynamic_cast<Item::Item*>(pool.getLast());
        ASSERT_NE(item, nullptr) << id;
        lying.push_back(item);
    }
    Item::create(ItemId::Watermelon, {origin.x + kSpacing * 4, 120.0f, origin.z + kSpacing * 9}, 0.0f, 1, 0.0f, 0.0f);

    world.camera = Vector3{-origin.x, -origin.z, 0.0f};
    const Vector3 middle{origin.x + float(width) / 2, 0.0f, origin.z + float(height) / 2};
    WorldPictureScene& scene = harness.show<WorldPictureScene>(middle);
    ASSERT_TRUE(harness.step());
    ASSERT_EQ(scene.pixels.width, width);
    ASSERT_EQ(scene.pixels.height, height);

    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable());
    const Slices tiles = decodeList(archive, kTileList);
    const Slices objects = decodeList(archive, DataTables::kObjectList);
    Reference expected(width, height);
    expected.paint(quadsOf(world, DrawLayerId::Tiles), tiles, world.camera);
    expected.paint(quadsOf(world, DrawLayerId::Shadows), objects, world.camera);
    expected.paint(quadsOf(world, DrawLayerId::Objects), objects, world.camera);
    savePicture("items-gl.png", width, height, [&](uint32_t x, uint32_t y) { return glAt(scene.pixels, x, y); });
    savePicture("items-expected.png", width, height, [&](uint32_t x, uint32_t y) { return expected.at(x, y); });
    EXPECT_EQ(quadsOf(world, DrawLayerId::Objects).size(), kItemCount);
    EXPECT_EQ(quadsOf(world, DrawLayerId::Shadows).size(), kItemCount);

    const Comparison same = compare(scene.pixels, expected, width, height);
    EXPECT_GT(same.compared, uint64_t{width} * height * 9 / 10);
    EXPECT_EQ(same.wrong, 0u);

    // Each resting item, placed from its position and its row's frame alone.
    for (const Item::Item* item : lying) {
        SCOPED_TRACE(std::string(kItemNames[static_cast<uint32_t>(item->id)]));
        ASSERT_TRUE(item->atRest);
        const float glow = item->mask[3];
        EXPECT_GT(glow, 0.0f) << "a resting item glows";
        const float* rect = nullptr;
        const float* offset = nullptr;
        float slot = 0;
        ASSERT_FALSE(item->row->getFrame(0, 0, &rect, &offset, &slot));
        const float s = item->row->spriteScale;
        ASSERT_EQ(s, 1.0f) << "the check below reads texels one to one";
        const int left = int(std::lround(item->position.x + world.camera.x - offset[0]));
        const int top = int(std::lround(item->position.z + world.camera.y - offset[1]));
        uint32_t opaque = 0;
        uint32_t exact = 0;
        for (int y = 0; y < int(rect[3] - rect[1]); ++y) {
            for (int x = 0; x < int(rect[2] - rect[0]); ++x) {
                const std::array<float, 4> t = objects.texel(uint32_t(slot), int(rect[0]) + x, int(rect[1]) + y);
                if (t[3] < 1.0f) {
                    continue;
                }
                ++opaque;
                const Rgb lit{t[0] + (1 - t[0]) * glow, t[1] + (1 - t[1]) * glow, t[2] + (1 - t[2]) * glow};
                exact += difference(glAt(scene.pixels, uint32_t(left + x), uint32_t(top + y)), lit) <= 3.0f ? 1 : 0;
            }
        }
        ASSERT_GT(opaque, 20u);
        EXPECT_GE(exact, opaque * 97 / 100) << "its own picture, texel for texel";
    }
}

}  // namespace
