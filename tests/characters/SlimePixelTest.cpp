// The four slimes drawn by the game through OpenGL (under Xvfb) with the
// packed art, as the play scene draws the world: each kind facing the four
// ways and one melting away in its Retire. The back buffer must hold what
// the layer batches say, every slime must show a sprite and a shadow, and
// the kinds must stand apart by colour.
//
// Set QD_PIXEL_DUMP to a folder to keep the frame ("slimes-gl.png") and the
// expected picture ("slimes-expected.png") for looking at.
#include "characters/Enemy.h"
#include "engine/graphics/Graphics.h"
#include "engine/io/Archive.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

#include "support/GameHarness.h"
#include "support/SdlTestWindow.h"
#include "support/WorldPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace worldpicture;

const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

constexpr uint32_t kLeftColumn = 30;
constexpr uint32_t kTopRow = 60;
constexpr float kSpacing = 96.0f;
constexpr CharacterKind kKinds[] = {CharacterKind::Slime, CharacterKind::RedSlime, CharacterKind::MetalSlime,
                                    CharacterKind::DarkSlime};
constexpr Direction8 kFacings[] = {Direction8::Down, Direction8::Left, Direction8::Up, Direction8::Right};

TEST(SlimePixelTest, EveryKindShowsItsOwnColourEveryWayItFacesAndAsItMelts)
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

    ASSERT_TRUE(layFloor(world, kLeftColumn, kTopRow, width, height));

    // A row per kind: the four facings, then one whose HP is gone. Without a
    // brain a slime stands still.
    const Vector3 origin{float(kLeftColumn) * 32.0f, 0.0f, float(kTopRow) * 32.0f};
    std::vector<Enemy*> slimes;
    for (uint32_t k = 0; k < 4; ++k) {
        for (uint32_t f = 0; f < 5; ++f) {
            const Vector3 at{origin.x + kSpacing * float(1 + f), 0.0f, origin.z + kSpacing * float(1 + k)};
            Enemy* slime = Enemy::create(kKinds[k], at);
            ASSERT_NE(slime, nullptr);
            slime->ai = nullptr;
            slime->facing = kFacings[f % 4];
            if (f == 4) {
                slime->status.hp = 0;
            }
            slimes.push_back(slime);
        }
    }

    world.camera = Vector3{-origin.x, -origin.z, 0.0f};
    const Vector3 middle{origin.x + float(width) / 2, 0.0f, origin.z + float(height) / 2};
    WorldPictureScene& scene = harness.show<WorldPictureScene>(middle);
    // Far enough into the melt to see it fade, not so far that it is gone.
    ASSERT_TRUE(harness.step(12));
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(slimes[k * 5]->currentActionId(), ActionId::Neutral);
        EXPECT_EQ(slimes[k * 5 + 4]->currentActionId(), ActionId::Retire);
    }
    ASSERT_EQ(scene.pixels.width, width);
    ASSERT_EQ(scene.pixels.height, height);

    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable());
    const Slices tiles = decodeList(archive, kTileList);
    const Slices objects = decodeList(archive, DataTables::kObjectList);
    Reference expected(width, height);
    Reference floor(width, height);
    expected.paint(quadsOf(world, DrawLayerId::Tiles), tiles, world.camera);
    floor.paint(quadsOf(world, DrawLayerId::Tiles), tiles, world.camera);
    expected.paint(quadsOf(world, DrawLayerId::Shadows), objects, world.camera);
    expected.paint(quadsOf(world, DrawLayerId::Objects), objects, world.camera);
    savePicture("slimes-gl.png", width, height, [&](uint32_t x, uint32_t y) { return glAt(scene.pixels, x, y); });
    savePicture("slimes-expected.png", width, height, [&](uint32_t x, uint32_t y) { return expected.at(x, y); });
    EXPECT_EQ(quadsOf(world, DrawLayerId::Objects).size(), slimes.size());
    EXPECT_EQ(quadsOf(world, DrawLayerId::Shadows).size(), slimes.size());

    const Comparison same = compare(scene.pixels, expected, width, height);
    EXPECT_GT(same.compared, uint64_t{width} * height * 9 / 10);
    EXPECT_EQ(same.wrong, 0u);

    // Around each standing slime, the pixels its sprite changed from the
    // bare floor, and their mean colour per kind.
    std::array<Rgb, 4> mean{};
    for (uint32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(static_cast<uint32_t>(kKinds[k]));
        Rgb sum{0, 0, 0};
        uint32_t changed = 0;
        for (uint32_t f = 0; f < 4; ++f) {
            const Enemy& slime = *slimes[k * 5 + f];
            const int cx = int(std::lround(slime.position.x + world.camera.x));
            const int cy = int(std::lround(slime.position.z + world.camera.y));
            uint32_t own = 0;
            for (int y = cy - 64; y <= cy + 8; ++y) {
                for (int x = cx - 32; x <= cx + 32; ++x) {
                    const Rgb at = glAt(scene.pixels, uint32_t(x), uint32_t(y));
                    if (difference(at, floor.at(uint32_t(x), uint32_t(y))) > 40.0f) {
                        ++own;
                        sum = {sum.r + at.r, sum.g + at.g, sum.b + at.b};
                    }
                }
            }
            EXPECT_GT(own, 200u) << "facing " << static_cast<uint32_t>(kFacings[f]) << " shows a body";
            changed += own;
        }
        ASSERT_GT(changed, 0u);
        mean[k] = {sum.r / float(changed), sum.g / float(changed), sum.b / float(changed)};
    }
    for (uint32_t a = 0; a < 4; ++a) {
        for (uint32_t b = a + 1; b < 4; ++b) {
            EXPECT_GT(difference(mean[a], mean[b]), 40.0f) << "kinds " << a + 2 << " and " << b + 2 << " look alike";
        }
    }
}

}  // namespace
