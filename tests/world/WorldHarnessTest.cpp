// The world harness itself: the hand-made map, objects placed in their
// pools, steps through the shared game, the probes, and a clean world for
// every case.
#include "support/TestBlock.h"
#include "support/TestObject.h"
#include "support/WorldHarness.h"

#include "characters/collision/Collision.h"
#include "engine/object/DrawLayer.h"
#include "engine/sound/SoundEffectTable.h"
#include "host/input/KeyCode.h"
#include "world/map/MapData.h"
#include "world/map/MassData.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Both colours are compared with EXPECT_EQ; 0, 0.5 and 1 are exact in a float, so no tolerance is
// needed when they come back from a quad's corners.
constexpr std::array<float, 4> kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::array<float, 4> kGrey{0.5f, 0.5f, 0.5f, 1.0f};

using WorldHarnessTest = WorldHarness;

TEST_F(WorldHarnessTest, EveryCaseStartsOnAnEmptyIdleWorld)
{
    for (uint32_t c = 0; c < kObjectCategoryCount; ++c) {
        EXPECT_EQ(poolCount(static_cast<ObjectCategory>(c)), 0u) << "pool " << c;
    }
    for (uint32_t l = 0; l < kDrawLayerCount; ++l) {
        // A layer may be null or have no node list. Such a layer is passed over, so the loop
        // speaks only for the layers that have one.
        if (const DrawLayer* layer = world().getDrawLayer(static_cast<DrawLayerId>(l)); layer && layer->getNodes()) {
            EXPECT_EQ(layer->getNodes()->getActiveCount(), 0u) << "layer " << l;
        }
    }
    for (uint32_t i = 0; i < MapData::kCellCount; ++i) {
        const MassData* c = world().map->getCell(i);
        // ASSERT leaves the case at the first dirty cell, where EXPECT would go on to report a
        // failure for each further one.
        ASSERT_EQ(c->blockType, 0u) << "cell " << i;
        ASSERT_EQ(c->coverCount, 0u) << "cell " << i;
    }
    EXPECT_EQ(harness().updates(), 0u);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(harness().sceneChain(), (std::vector<std::string>{"SceneParent", "WorldPassScene"}));
}

TEST_F(WorldHarnessTest, ATwoBlockPictureAppearsInItsCellsAndInLayerFourAfterOneStep)
{
    // Each character takes one column, so '#' lands at column 10 and 'S' at column 11; cell (12,
    // 20) is read below to show that the picture stops there.
    const std::vector<Object*> made = paint({"#S"}, 10, 20, {{'#', testBlock(1, kRed)}, {'S', testBlock(2, kGrey)}});
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(cell(10, 20).blockType, 1u);
    EXPECT_EQ(cell(11, 20).blockType, 2u);
    EXPECT_EQ(cell(12, 20).blockType, 0u);
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 2u);
    EXPECT_TRUE(quads(DrawLayerId::Objects).empty()) << "nothing is drawn before a step";

    ASSERT_TRUE(step());
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::Objects);
    // The count has to be fatal, since the loop below indexes drawn[0] and drawn[1].
    ASSERT_EQ(drawn.size(), 2u);
    struct Expected {
        float left, top;
        std::array<float, 4> colour;
    };
    // Cells of 32 units: column 10 starts at x 320, row 20 at z 640.
    const Expected expected[] = {{320, 640, kRed}, {352, 640, kGrey}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "block " << i);
        const WorldHarness::Quad& q = drawn[i];
        // Corner 0 is a quad's left top and corner 3 its right bottom. For the grey block that
        // gives 11 * 32 = 352 and 20 * 32 = 640, then 384 and 672.
        EXPECT_EQ(q[0].x, expected[i].left);
        EXPECT_EQ(q[0].y, expected[i].top);
        EXPECT_EQ(q[3].x, expected[i].left + 32);
        EXPECT_EQ(q[3].y, expected[i].top + 32);
        EXPECT_EQ((std::array<float, 4>{q[0].r, q[0].g, q[0].b, q[0].a}), expected[i].colour);
        EXPECT_EQ((std::array<float, 4>{q[0].m0, q[0].m1, q[0].m2, q[0].m3}), (std::array<float, 4>{}));
        EXPECT_EQ((std::array<float, 3>{q[3].u, q[3].v, q[3].slice}), (std::array<float, 3>{1, 1, 0}));
    }
    EXPECT_TRUE(quads(DrawLayerId::Tiles).empty());
    EXPECT_TRUE(quads(DrawLayerId::Shadows).empty());
}

TEST_F(WorldHarnessTest, APictureOnlyTakesWhatItsLegendKnowsAndWhatTheMapHolds)
{
    const WorldHarness::Legend legend = {{'#', testBlock(1, kRed)}};
    // The macro wants exactly one non-fatal failure holding this text, so paint has to report the
    // unknown character once and carry on. The '#' before it is still made at (0, 0).
    EXPECT_NONFATAL_FAILURE(paint({"#?"}, 0, 0, legend), "'?' is not in the legend");
    // The first '#' fits the last column and the second falls one past it. With the block left by
    // the picture above, that makes the two counted below.
    EXPECT_NONFATAL_FAILURE(paint({"##"}, MapData::kColumns - 1, 0, legend), "lies outside the map");
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 2u) << "what fitted was still made";
    EXPECT_EQ(cell(MapData::kColumns - 1, 0).blockType, 1u);
}

// An effect that plays a sound and records the buttons held at each update.
class Chirp final : public TestObject {
public:
    // The vector is held by reference, so it must outlive the steps that can update this object.
    Chirp(std::vector<uint32_t>& seen)
        : TestObject(0, Vector3{0, 0, 0}, DrawLayerId::None, nullptr, ObjectCategory::Effects), buttonsSeen(seen)
    {
    }
    bool update() override
    {
        buttonsSeen.push_back(game->buttonsDown);
        game->soundEffects->play(SoundEffectId::Hit00);
        // True keeps the object in its pool for the next step; false would have it deleted.
        return true;
    }
    std::vector<uint32_t>& buttonsSeen;
};
// A member that makes the class outgrow an effect's slot stops the build here instead of failing
// in the pool.
static_assert(sizeof(Chirp) <= kEffectSlotSize);

TEST_F(WorldHarnessTest, StepsRunTheScriptedInputAndRecordTheSounds)
{
    std::vector<uint32_t> seen;
    ASSERT_NE(place<Chirp>(ObjectCategory::Effects, seen), nullptr);
    harness().script.holdKey(host::key::Z, 2, 2);
    ASSERT_TRUE(step(3));
    // Z is down for the second update only and reads as 1 in buttonsDown; the zeros around it show
    // that the press neither starts early nor lingers.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 0}));
    EXPECT_EQ(sounds(), (std::vector<SoundEffectId>(3, SoundEffectId::Hit00)));
}

TEST_F(WorldHarnessTest, EndPlayEmptiesEveryPoolAndTheCells)
{
    paint({"##", "##"}, 40, 100, {{'#', testBlock(3, kRed)}});
    ASSERT_TRUE(step());
    EXPECT_FALSE(quads(DrawLayerId::Objects).empty());
    // After the step: the kinds with passes of their own step only their
    // own classes.
    for (uint32_t c = 0; c < kObjectCategoryCount; ++c) {
        const auto category = static_cast<ObjectCategory>(c);
        // The attack-box pass takes its whole pool as boxes.
        Object* made = category == ObjectCategory::Collisions
                           ? static_cast<Object*>(place<Collision>(category, nullptr, Vector3{1300, 0, 3300}))
                           : place<TestObject>(category, static_cast<int>(c), Vector3{1300, 0, 3300},
                                               DrawLayerId::Objects, nullptr, category);
        ASSERT_NE(made, nullptr) << "pool " << c;
    }

    // No step follows, so the empty pools, layer and cells below are the work of endPlay alone.
    world().endPlay();
    for (uint32_t c = 0; c < kObjectCategoryCount; ++c) {
        EXPECT_EQ(poolCount(static_cast<ObjectCategory>(c)), 0u) << "pool " << c;
    }
    EXPECT_TRUE(quads(DrawLayerId::Objects).empty());
    // These two cells are opposite corners of the two by two picture.
    EXPECT_EQ(cell(40, 100).blockType, 0u);
    EXPECT_EQ(cell(41, 101).blockType, 0u);
}

} // namespace
