// Effects: how long each lives and is drawn, growth and fading, the motion of
// flashes and smoke, the level-up ring's spring, rise and end with its owner,
// the frames cut from the art, a missing image and a full pool.
#include "characters/effect/Effect.h"
#include "characters/effect/GrenadeExplosionEffect.h"
#include "characters/effect/GrenadeSmokeEffect.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/effect/LevelUpEffect.h"
#include "characters/effect/ShotBulletEffectNormal.h"
#include "characters/effect/ShotMissileSmoke.h"
#include "engine/graphics/ImageListManager.h"

#include "support/GeneratedCells.h"
#include "support/WorldHarness.h"
#include "support/TestTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Tests build effects in the Effects pool through make(), run updates with step(), and then read
// the effect's fields or the quads drawn. A pointer from make() must not be read once the effect's
// life is over, so the tests check the pool's count instead.
class EffectTest : public WorldHarness {
protected:
    // Gives null when the pool has no free slot. The arguments are forwarded to the constructor as
    // deduced types, and a bare braced list can't be deduced, so callers must write out
    // Vector3{...}.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        void* slot = Effect::allocate(sizeof(T));
        return slot ? new (slot) T(std::forward<Args>(args)...) : nullptr;
    }
    // The texture coordinates a rectangle of an image of this build's art
    // gives, from the cells its generator drew.
    static std::array<float, 12> cellCoords(const char* list, const std::string& stem, const std::string& cell)
    {
        const std::map<std::string, imagekit::Rect> cells = builtCells(stem);
        const auto found = cells.find(cell);
        EXPECT_NE(found, cells.end()) << stem << " " << cell;
        float width = 0.0f;
        float height = 0.0f;
        float slice = 0.0f;
        // getImageInfo() returns false on success, hence the EXPECT_FALSE.
        EXPECT_FALSE(getImageInfo(&width, &height, &slice, list, (stem + ".png").c_str())) << stem;
        // EXPECT_NE records a failure but carries on, and an ASSERT can't be used in a function
        // that returns a value. This return keeps the end iterator from being dereferenced.
        if (found == cells.end()) {
            return {};
        }
        const imagekit::Rect& r = found->second;
        const float left = static_cast<float>(r.left) / width;
        const float top = static_cast<float>(r.top) / height;
        const float right = static_cast<float>(r.right) / width;
        const float bottom = static_cast<float>(r.bottom) / height;
        // Four corners of u, v and slice, in the order top left, top right, bottom left, bottom
        // right. In an image 128 wide, for example, a cell with left 32 has u 0.25 at its left
        // corners.
        return {left, top, slice, right, top, slice, left, bottom, slice, right, bottom, slice};
    }
};

// An effect of life N is drawn for N - 1 updates and is gone after update N: life 14 gives 13
// drawn frames and life 80 gives 79.
TEST_F(EffectTest, EachEffectIsDrawnForItsLifeAndThenGoes)
{
    const Vector3 at{1000, 10, 1000};
    struct Case {
        const char* what;
        // A function rather than a ready effect, so that each one is created only when its case
        // runs and the pool holds no other case's effect.
        std::function<Effect*()> make;
        DrawLayerId layer;
        uint32_t drawnUpdates;
    };
    const Case cases[] = {
        {"hit spark", [&] { return make<HitEffectNormal>(at); }, DrawLayerId::AddEffects, 9},
        {"muzzle flash", [&] { return make<ShotBulletEffectNormal>(at); }, DrawLayerId::AddEffects, 4},
        {"explosion flash of life 14",
         [&] {
             return make<GrenadeExplosionEffect>(at, Vector3{1, 1, 1}, Vector3{0.18f, 0.18f, 1}, 0.0f, 0.0f, 0.0f,
                                                 14u, 7u, 0.0f, 0.0f);
         },
         DrawLayerId::AddEffects, 13},
        {"smoke puff of life 80",
         [&] {
             return make<GrenadeSmokeEffect>(at, Vector3{1, 1, 1}, Vector3{0.03f, 0.03f, 1}, Vector3{0, 0, 1}, -90.0f,
                                             0.0f, 0.0f, 0.5f, 80u, 40u, 0.0f, 0.0f);
         },
         DrawLayerId::Objects, 79},
        {"missile smoke", [&] { return make<ShotMissileSmoke>(at, Vector3{0.1f, 0.1f, 1}, Vector3{0.03f, 0.03f, 1}, 0.0f, 0.0f); },
         DrawLayerId::Objects, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.make(), nullptr);
        uint32_t drawn = 0;
        // Three updates more than expected, so an effect that lives too long fails the count
        // instead of ending the loop unnoticed.
        for (uint32_t frame = 1; frame <= c.drawnUpdates + 3; ++frame) {
            step();
            if (poolCount(ObjectCategory::Effects) == 0) {
                break;
            }
            ASSERT_EQ(quads(c.layer).size(), 1u) << "frame " << frame;
            ++drawn;
        }
        EXPECT_EQ(drawn, c.drawnUpdates);
        EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u);
    }
}

// The scale gains 0.4 per update from a base of 0.5: 0.9 after the first and 4.1 after the ninth.
// The alpha stays at 1 for six updates and then loses 0.3 in each of the last three, so the last
// drawn frame still shows 0.1.
TEST_F(EffectTest, AHitSparkGrowsFromNineTenthsAndFadesOverItsLastThreeFrames)
{
    HitEffectNormal* spark = make<HitEffectNormal>(Vector3{500, 0, 500});
    ASSERT_NE(spark, nullptr);
    const float alphas[] = {1, 1, 1, 1, 1, 1, 0.7f, 0.4f, 0.1f};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(testing::Message() << "update " << n);
        step();
        EXPECT_FLOAT_EQ(spark->scale.x, 0.5f + 0.4f * static_cast<float>(n));
        EXPECT_FLOAT_EQ(spark->scale.y, spark->scale.x);
        const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::AddEffects);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0][0].a, alphas[n - 1], 1e-6);
        EXPECT_NEAR(drawn[0][1].x - drawn[0][0].x, 32.0f * spark->scale.x, 1.0f) << "centred, 32 at scale 1";
        EXPECT_NEAR((drawn[0][1].x + drawn[0][0].x) * 0.5f, 500.0f, 0.5f);
        EXPECT_EQ(drawn[0][0].m3, 0.0f) << "no mask";
    }
}

TEST_F(EffectTest, AFlashOfLife14AndFadeStart7LosesASeventhOfItsAlphaPerUpdateFromThe7th)
{
    GrenadeExplosionEffect* flash = make<GrenadeExplosionEffect>(
        Vector3{800, 0, 800}, Vector3{1, 1, 1}, Vector3{0.18f, 0.18f, 1}, 0.0f, 0.0f, 0.0f, 14u, 7u, 30.0f, 2.0f);
    ASSERT_NE(flash, nullptr);
    for (int n = 1; n <= 13; ++n) {
        step();
        // Update 7 gives 1 - 1/7, about 0.857, and update 13 gives 1 - 7/7 = 0. The effect is thus
        // fully faded in its last drawn frame, and the 14th update removes it.
        const float expected = n < 7 ? 1.0f : 1.0f - static_cast<float>(n - 6) / 7.0f;
        EXPECT_NEAR(flash->colour[3], expected, 1e-5) << "update " << n;
        EXPECT_FLOAT_EQ(flash->scale.x, 1.0f + 0.18f * static_cast<float>(n)) << "update " << n;
        EXPECT_FLOAT_EQ(flash->angle, 30.0f + 2.0f * static_cast<float>(n)) << "update " << n;
    }
    // The last alpha should be zero, and the tolerance above would accept a value slightly below
    // it. This line doesn't.
    EXPECT_GE(flash->colour[3], 0.0f);
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u);
}

TEST_F(EffectTest, FlashesAndPuffsMoveAlongTheirDirection)
{
    // Yaw 90 is east. A flash keeps its speed; a puff's speed falls by its
    // friction before each move.
    GrenadeExplosionEffect* flash = make<GrenadeExplosionEffect>(
        Vector3{1000, 0, 1000}, Vector3{1, 1, 1}, Vector3{0, 0, 0}, 90.0f, 0.0f, 4.0f, 14u, 7u, 0.0f, 0.0f);
    GrenadeSmokeEffect* puff = make<GrenadeSmokeEffect>(Vector3{1000, 0, 2000}, Vector3{1, 1, 1}, Vector3{0, 0, 0},
                                                        Vector3{0, 0, 0}, 0.0f, 90.0f, 30.0f, 0.5f, 60u, 30u, 0.0f,
                                                        0.0f);
    const float flashX[] = {1004, 1008, 1012};
    // The speed of 30 is halved before each move, so the steps are 15, 7.5 and 3.75. Were the
    // friction applied after the move, the first step would be 30.
    const float puffX[] = {1015, 1022.5f, 1026.25f};
    for (int n = 0; n < 3; ++n) {
        step();
        EXPECT_NEAR(flash->position.x, flashX[n], 1e-3) << "update " << n + 1;
        EXPECT_NEAR(puff->position.x, puffX[n], 1e-3) << "update " << n + 1;
        EXPECT_NEAR(puff->position.z, 2000.0f, 1e-3);
    }
    // The growth itself changes each frame.
    GrenadeSmokeEffect* swelling = make<GrenadeSmokeEffect>(Vector3{3000, 0, 3000}, Vector3{1, 1, 1},
                                                            Vector3{0.03f, 0.03f, 1}, Vector3{-0.01f, -0.01f, 1},
                                                            -90.0f, 0.0f, 0.0f, 0.5f, 60u, 30u, 0.0f, 0.0f);
    step(2);
    // The growth of 0.03 is changed by -0.01 before it is added, so the two updates add 0.02 and
    // then 0.01, which makes 1.03.
    EXPECT_NEAR(swelling->scale.x, 1.0f + 0.02f + 0.01f, 1e-5);
}

// The ring starts at scale 4 and loses 1 per update until it rests at 1. Its height starts from
// 51, the top of the owner's hit box, and gains 0.3 per update.
TEST_F(EffectTest, ALevelUpRingSpringsRisesOverItsOwnerAndEndsWithIt)
{
    TestTarget* owner = place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players, Vector3{1200, 0, 1200},
                                          HitBox{-14, -14, 14, 14, 0, 51});
    LevelUpEffect* ring = make<LevelUpEffect>(owner, owner->position, Vector3{1, 1, 1}, 0.0f);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->scale.x, 4.0f) << "the scale given is replaced";
    const float scales[] = {3, 2, 1, 1, 1};
    for (int n = 1; n <= 5; ++n) {
        step();
        EXPECT_EQ(ring->scale.x, scales[n - 1]) << "update " << n;
        EXPECT_EQ(ring->scale.y, ring->scale.x);
        EXPECT_NEAR(ring->offset.y, 51.0f + 0.3f * static_cast<float>(n), 1e-4);
    }
    // It follows its owner, above the owner's head, in the alpha layer,
    // white at first.
    owner->position = Vector3{1300, 0, 1250};
    step();
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::AlphaEffects);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR((drawn[0][0].x + drawn[0][1].x) * 0.5f, 1300.0f, 0.5f);
    // The quad's centre lies at the owner's z less the ring's height. Six updates have raised the
    // ring by 6 * 0.3 = 1.8, so it is drawn at 1250 - 52.8 = 1197.2.
    EXPECT_NEAR((drawn[0][0].y + drawn[0][2].y) * 0.5f, 1250.0f - 51.0f - 1.8f, 0.5f);
    EXPECT_EQ(drawn[0][0].m3, 1.0f);
    // From its 16th update the white goes, 0.05 a frame.
    step(10);
    // This is the 16th update in all: five in the loop, one after the owner moved, and ten more.
    // Only the first 0.05 of the white has gone.
    EXPECT_NEAR(ring->maskColour[3], 1.0f - 0.05f, 1e-5);

    owner->leave = true;
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u) << "gone in the frame its owner went";
}

// Update n sees the frame count n - 1. The 91st sees 90 and leaves the alpha whole, the 92nd takes
// the first thirtieth, and after 91 + 1 + 28 = 120 updates the ring is still there. The 121st sees
// 120 and ends it.
TEST_F(EffectTest, ALevelUpRingFadesFromItsNinetiethFrameAndEndsAt120)
{
    TestTarget* owner = place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players, Vector3{1200, 0, 1200});
    LevelUpEffect* ring = make<LevelUpEffect>(owner, owner->position, Vector3{1, 1, 1}, 0.0f);
    step(91);
    EXPECT_FLOAT_EQ(ring->colour[3], 1.0f) << "frame count 90 before this update";
    step();
    EXPECT_FLOAT_EQ(ring->colour[3], 1.0f - 1.0f / 30.0f);
    step(28);
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 1u);
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Effects), 0u);
}

// Two things are checked for each effect: that its texture coordinates match one of the listed
// cells, and that every listed cell turns up among the 24 made. Nothing is stepped, which is why
// the ring can do without an owner here.
TEST_F(EffectTest, EveryFrameIsACellTheArtGeneratorDrew)
{
    struct Case {
        const char* what;
        std::function<Effect*()> make;
        const char* list;
        const char* stem;
        std::vector<std::string> cells;
    };
    const Vector3 at{600, 0, 600};
    const Case cases[] = {
        {"hit spark", [&] { return make<HitEffectNormal>(at); }, Effect::kAddList, "hiteffect01", {"spark"}},
        {"muzzle flash", [&] { return make<ShotBulletEffectNormal>(at); }, Effect::kAddList, "bulleteffect00",
         {"flash"}},
        {"explosion flash",
         [&] {
             return make<GrenadeExplosionEffect>(at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, 0.0f, 0.0f, 0.0f, 14u, 7u,
                                                 0.0f, 0.0f);
         },
         Effect::kAddList, "explosioneffect00", {"blast0", "blast1", "blast2"}},
        {"smoke puff",
         [&] {
             return make<GrenadeSmokeEffect>(at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, Vector3{0, 0, 0}, 0.0f, 0.0f,
                                             0.0f, 0.5f, 60u, 30u, 0.0f, 0.0f);
         },
         Effect::kObjectList, "smoke00", {"big0", "big1", "big2"}},
        {"missile smoke", [&] { return make<ShotMissileSmoke>(at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, 0.0f, 0.0f); },
         Effect::kObjectList, "smoke00", {"small0", "small1", "small2"}},
        {"level-up ring", [&] { return make<LevelUpEffect>(nullptr, at, Vector3{1, 1, 1}, 0.0f); },
         Effect::kAlphaList, "statuseffect00", {"levelUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Enough of each that every one of the three frames comes up.
        std::map<std::string, int> seen;
        for (int i = 0; i < 24; ++i) {
            const Effect* effect = c.make();
            ASSERT_NE(effect, nullptr);
            bool matched = false;
            for (const std::string& cell : c.cells) {
                // The floats are compared exactly, so cellCoords() must arrive at the same bits as
                // the effect does; a different way of rounding would already fail.
                if (effect->texCoords == cellCoords(c.list, c.stem, cell)) {
                    ++seen[cell];
                    matched = true;
                }
            }
            EXPECT_TRUE(matched) << "a frame no cell of the art holds";
        }
        EXPECT_EQ(seen.size(), c.cells.size());
        // Without updates no effect ends by itself, so the 24 of this case are removed here to
        // leave the slots for the next.
        world().getPool(ObjectCategory::Effects)->clear();
    }
}

// The image is looked up when the effect is constructed, so the manager needs to be absent only
// for that moment. The zero coordinates then stay while the effect moves and draws as usual.
TEST_F(EffectTest, WithoutItsImageAnEffectLivesAndMovesUntextured)
{
    ImageListManager* lists = ImageListManager::installed();
    ImageListManager::install(nullptr);
    GrenadeExplosionEffect* flash = make<GrenadeExplosionEffect>(
        Vector3{1000, 0, 1000}, Vector3{1, 1, 1}, Vector3{0, 0, 0}, 90.0f, 0.0f, 4.0f, 14u, 7u, 0.0f, 0.0f);
    // Put back before the first ASSERT: a failed one returns from the test at once and would leave
    // the tests after it without a manager.
    ImageListManager::install(lists);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->texCoords, (std::array<float, 12>{}));
    step(3);
    // Three updates at speed 4 along yaw 90: 1000 + 3 * 4 = 1012.
    EXPECT_NEAR(flash->position.x, 1012.0f, 1e-3);
    EXPECT_EQ(quads(DrawLayerId::AddEffects).size(), 1u);
}

// Both ways in are tried on the full pool: allocate() itself gives null, and make() passes that
// null on without constructing anything, for another effect type as well.
TEST_F(EffectTest, AFullPoolMakesNoEffect)
{
    const uint32_t slots = world().getPool(ObjectCategory::Effects)->getCount();
    for (uint32_t i = 0; i < slots; ++i) {
        ASSERT_NE(make<HitEffectNormal>(Vector3{100, 0, 100}), nullptr) << i;
    }
    EXPECT_EQ(Effect::allocate(sizeof(HitEffectNormal)), nullptr);
    EXPECT_EQ(make<ShotBulletEffectNormal>(Vector3{100, 0, 100}), nullptr);
}

}  // namespace
