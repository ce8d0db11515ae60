// Particles: a full pool drops its oldest, the pass moves a particle's chunk
// registration and drops one that lost it, push-out and the map's margin,
// debris coming to rest, the shell's one landing sound, the leaf's fall and
// drift, drawing with a shadow, and a missing image.
#include "characters/particle/BlockCrashParticle.h"
#include "characters/particle/BulletShellParticle.h"
#include "characters/particle/Foliage.h"
#include "characters/particle/Particle.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/object/ChunkNode.h"

#include "support/GeneratedCells.h"
#include "support/WorldHarness.h"
#include "support/TestBlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Builds particles in their own pool. A particle is updated only while it is registered in a chunk
// near the view, so most tests first set viewPoint to where the action is.
class ParticleTest : public WorldHarness {
protected:
    // Null is returned when allocate gives no slot, as for a size too large. A full pool is no
    // such case, since it makes room by dropping a particle, and pointers to old particles may
    // then dangle.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        void* slot = Particle::allocate(sizeof(T));
        return slot ? new (slot) T(std::forward<Args>(args)...) : nullptr;
    }
    // Either of the two sounds counts as a landing. The harness keeps its sounds until they are
    // cleared, so this is a total and not the count of one step.
    uint32_t landings() const
    {
        uint32_t n = 0;
        for (SoundEffectId id : sounds()) {
            n += id == SoundEffectId::Bullet00 || id == SoundEffectId::Bullet01 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ParticleTest, ContinuousBreakingKeepsAtMost512DroppingTheOldestFirst)
{
    // A wall of pots broken one after another, ten pieces each, all within
    // the active range.
    viewPoint = Vector3{960, 0, 340};
    // Handles and not pointers, because evicted pieces are gone by the end and only a handle can
    // still be asked whether its task exists.
    std::vector<CTask> pieces;
    // 70 pots give 700 pieces, enough to overflow 512. They fill a row of 40 cells and then 30 of
    // the next.
    for (uint32_t i = 0; i < 70; ++i) {
        TestPot* pot = buildBlock<TestPot>(cell(10 + i % 40, 10 + i / 40));
        // With no hit points left the pot breaks during the following step.
        pot->hitPoints = 0;
        const uint32_t before = poolCount(ObjectCategory::Particles);
        // The last particle before the break marks where this pot's pieces begin. It is null for
        // the first pot, and the walk below then ends at the start of the list.
        const Task* newest = world().getPool(ObjectCategory::Particles)->getLast();
        step();
        // The limit is first met at pot 51: 510 pieces are there, ten come, and the count stops at
        // 512.
        ASSERT_EQ(poolCount(ObjectCategory::Particles), std::min(before + 10, 512u)) << "pot " << i;
        // Collect the handles of this pot's ten pieces, oldest first.
        std::vector<CTask> made;
        for (Task* t = world().getPool(ObjectCategory::Particles)->getLast(); t && t != newest; t = t->getPrev()) {
            // The walk goes from newest to oldest, so each handle is put in front to restore the
            // order of creation that the final check depends on.
            made.insert(made.begin(), CTask(t));
        }
        ASSERT_EQ(made.size(), 10u) << "pot " << i;
        pieces.insert(pieces.end(), made.begin(), made.end());
    }
    ASSERT_EQ(pieces.size(), 700u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The last 512 of 700 survive, so pieces 0 to 187 must be gone and piece 188 is the oldest
        // left.
        EXPECT_EQ(pieces[i].isValid(), i >= 700 - 512) << "piece " << i;
    }
}

TEST_F(ParticleTest, APieceOfTooLargeASizeGetsNoSlotAndEvictsNothing)
{
    // This leaf is the one that would be lost if the failed request evicted something first.
    make<Foliage>(Vector3{500, 10, 500}, 0.0f);
    const uint32_t slot = world().getPool(ObjectCategory::Particles)->getSlotSize();
    EXPECT_EQ(Particle::allocate(slot + 1), nullptr);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 1u);
}

TEST_F(ParticleTest, ThePassMovesAParticlesChunkRegistrationWithIt)
{
    viewPoint = Vector3{300, 0, 300};
    // Chunks are 128 wide: x 120 is in column 0, 136 in column 1.
    Foliage* leaf = make<Foliage>(Vector3{120, 50, 300}, 0.0f);
    ASSERT_NE(leaf, nullptr);
    ASSERT_TRUE(leaf->chunkNode.isValid());
    // Chunks are numbered by row with 32 in a row: z 300 lies in row 2, so the index is 64, and 65
    // after the move.
    EXPECT_EQ(leaf->chunkNode.getAs<ChunkNode>()->chunk->index, 2u * 32u + 0u);
    // Writing the position alone changes no registration; that happens in the next step.
    leaf->position.x = 136.0f;
    step();
    ASSERT_TRUE(leaf->chunkNode.isValid());
    EXPECT_EQ(leaf->chunkNode.getAs<ChunkNode>()->chunk->index, 2u * 32u + 1u);
    EXPECT_TRUE(leaf->boxNode.isValid());

    // Without its registration the pass never collects it: it stands still
    // until the pool evicts it.
    delete leaf->chunkNode.get();
    // The frame counter tells whether the particle was updated, and it must not move during the
    // two steps.
    const uint32_t frames = leaf->frameCounter;
    step(2);
    EXPECT_EQ(leaf->frameCounter, frames);
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 1u);
}

TEST_F(ParticleTest, ParticlesArePushedOutOfRockAndKeptOffTheMapsEdges)
{
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 to;
    };
    // Stone at (1296, 0, 1936), open all round.
    const Case cases[] = {
        {"inside the stone near its east edge", {1308, 0, 1938}, {1312, 0, 1938}},
        {"near the west edge", {4, 0, 500}, {8, 0, 500}},
        {"near the south edge", {500, 0, 8190}, {500, 0, 8184}},
        {"near the east edge", {4093, 0, 500}, {4088, 0, 500}},
        {"in the open", {700, 0, 700}, {700, 0, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells are 32 wide, so cell 40, 60 covers x 1280 to 1312. A shell at 1308 is 4 from the
        // east edge and is pushed out that way, with its z unchanged.
        buildBlock<TestTerrain>(cell(40, 60));
        viewPoint = c.at;
        // A resting shell: no motion, already landed.
        BulletShellParticle* shell = make<BulletShellParticle>(c.at, Vector3{0, 0, 0}, 0.0f);
        ASSERT_NE(shell, nullptr);
        // Marks the shell as landed, so the step does no landing of its own and only the push-out
        // or the margin can move it. The margin is 8: x 4 becomes 8, and 4093 becomes 4088 on a
        // map 4096 wide.
        shell->landed = true;
        step();
        EXPECT_EQ(shell->position.x, c.to.x);
        EXPECT_EQ(shell->position.z, c.to.z);
        // Ends the play, so that the next case can build its stone in the same cell.
        world().endPlay();
    }
}

TEST_F(ParticleTest, DebrisComesToRestAndThenStopsColliding)
{
    viewPoint = Vector3{1296, 0, 1936};
    TestPot* pot = buildBlock<TestPot>(cell(40, 60));
    pot->spawnCrashParticles(1, 4.0f, 2.0f);
    // The pool holds only the one piece asked for, so the first task must be it and the unchecked
    // cast holds.
    auto* piece = static_cast<BlockCrashParticle*>(world().getPool(ObjectCategory::Particles)->getFirst());
    ASSERT_NE(piece, nullptr);
    // The piece starts inside the pot's cell. With the pot gone it falls on open ground, and the
    // one quad counted at the end can only be the piece.
    delete pot;
    EXPECT_GT(piece->velocity.y, 0.0f) << "thrown upward";
    uint32_t frames = 0;
    // inWorld turns false when the piece comes to rest. The bound of 200 steps makes one that
    // never settles fail below.
    while (piece->inWorld && frames < 200) {
        step();
        ++frames;
        EXPECT_GE(piece->position.y, 0.0f);
    }
    EXPECT_FALSE(piece->inWorld) << "still after " << frames << " frames";
    EXPECT_EQ(piece->position.y, 0.0f);
    // The box registration is dropped on the step after the piece has come to rest, so one more
    // step is needed before looking.
    step();
    EXPECT_FALSE(piece->boxNode.isValid());
    EXPECT_EQ(poolCount(ObjectCategory::Particles), 1u) << "it stays on the ground";
    EXPECT_EQ(quads(DrawLayerId::Objects).size(), 1u);
}

TEST_F(ParticleTest, AShellClinksOnceOnTheFirstUpdateThatStartsOnTheGround)
{
    viewPoint = Vector3{800, 0, 800};
    BulletShellParticle* shell = make<BulletShellParticle>(Vector3{800, 3, 800}, Vector3{2, -1, 0}, 0.0f);
    ASSERT_NE(shell, nullptr);
    EXPECT_GE(shell->spin, 0.0f);
    EXPECT_LE(shell->spin, 30.0f);
    // Cleared after the shell is made, so that landings() counts only what the shell's own updates
    // play.
    harness().clearSounds();
    uint32_t landedOn = 0;
    for (uint32_t n = 1; n <= 40; ++n) {
        // Read before the step, because the rule concerns the height at which an update starts.
        // The update that brings the shell down must stay silent, and the next one clinks.
        const bool onGround = shell->position.y <= 0.0f;
        step();
        // Records only the first landing. The loop runs on to 40 updates so that a second clink
        // would show in the count after it.
        if (landings() == 1 && landedOn == 0) {
            landedOn = n;
            EXPECT_TRUE(onGround) << "update " << n << " started in the air";
            EXPECT_EQ(shell->spin, 0.0f);
        }
    }
    EXPECT_NE(landedOn, 0u);
    EXPECT_EQ(landings(), 1u);
    EXPECT_TRUE(shell->landed);
}

TEST_F(ParticleTest, ALeafFallsAUnitPer1Point25FramesDriftingAndStopsDeadOnTheGround)
{
    viewPoint = Vector3{1000, 0, 1000};
    Foliage* leaf = make<Foliage>(Vector3{1000, 20, 1000}, 0.0f);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->velocity.y, -0.8f);
    const float spin = leaf->spin;
    EXPECT_LE(std::fabs(spin), 5.0f);
    // One velocity per update, so index 0 belongs to the first update and index 20 to the 21st.
    std::vector<Vector3> velocities;
    uint32_t frames = 0;
    while (!leaf->landed && frames < 100) {
        step();
        ++frames;
        velocities.push_back(leaf->velocity);
    }
    // 20 units at 0.8 a frame: on the ground after about 25 updates, landed
    // on the next.
    EXPECT_NEAR(frames, 26u, 1u);
    EXPECT_EQ(leaf->position.y, 0.0f);
    EXPECT_EQ(leaf->spin, 0.0f);
    EXPECT_EQ(leaf->velocity.x, 0.0f);
    EXPECT_EQ(leaf->velocity.z, 0.0f);
    // A sideways drift of up to 0.35, drawn on the first update.
    EXPECT_LE(std::fabs(velocities[0].x), 0.35f);
    EXPECT_NE(velocities[0].x, 0.0f);
    EXPECT_EQ(velocities[0].x, velocities[20].x) << "the same drift until the 31st update";
    const float x = leaf->position.x;
    // The drift must stay at zero after landing, even though x was changing up to then.
    step(5);
    EXPECT_EQ(leaf->position.x, x) << "lies still";
}

TEST_F(ParticleTest, ALeafDrawsANewDriftEvery30Frames)
{
    viewPoint = Vector3{1000, 0, 1000};
    // From height 100 at 0.8 a frame the leaf needs about 125 updates to reach the ground, so it
    // is still falling at the 31st and landing can't be what changes its drift.
    Foliage* leaf = make<Foliage>(Vector3{1000, 100, 1000}, 0.0f);
    step();
    const float first = leaf->velocity.x;
    step(29);
    EXPECT_EQ(leaf->velocity.x, first);
    step();  // the 31st update
    EXPECT_NE(leaf->velocity.x, first);
}

TEST_F(ParticleTest, ShellsAndLeavesSampleTheCellsTheArtGeneratorDrew)
{
    struct Case {
        const char* what;
        std::function<Particle*()> make;
        const char* image;
        const char* stem;
        const char* cell;
    };
    const Case cases[] = {
        {"shell", [&] { return make<BulletShellParticle>(Vector3{500, 5, 500}, Vector3{0, 0, 0}, 0.0f); },
         BulletShellParticle::kImage, "bullet00", "shell"},
        {"leaf", [&] { return make<Foliage>(Vector3{500, 5, 500}, 0.0f); }, Foliage::kImage, "particle00", "leaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cells = builtCells(c.stem);
        // Asserted first because at() would throw on a name that the art doesn't have.
        ASSERT_EQ(cells.count(c.cell), 1u);
        const imagekit::Rect& r = cells.at(c.cell);
        float width = 0.0f;
        float height = 0.0f;
        float slice = 0.0f;
        ASSERT_FALSE(getImageInfo(&width, &height, &slice, Particle::kList, c.image));
        const Particle* particle = c.make();
        ASSERT_NE(particle, nullptr);
        const float left = static_cast<float>(r.left) / width;
        const float top = static_cast<float>(r.top) / height;
        const float right = static_cast<float>(r.right) / width;
        const float bottom = static_cast<float>(r.bottom) / height;
        // Four corners in the order top left, top right, bottom left, bottom right, each with its
        // slice. The comparison is exact, so the particle must divide the same edges by the same
        // image size.
        EXPECT_EQ(particle->texCoords, (std::array<float, 12>{left, top, slice, right, top, slice, left, bottom, slice,
                                                               right, bottom, slice}));
    }
}

TEST_F(ParticleTest, AParticleIsDrawnWithItsShadowAndDarkenedUnderABlock)
{
    viewPoint = Vector3{1000, 0, 1000};
    Foliage* leaf = make<Foliage>(Vector3{1000, 0, 1000}, 0.0f);
    ASSERT_NE(leaf, nullptr);
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "open");
        // The same leaf is drawn twice, and only the cover count of its cell changes in between,
        // so the darkening must be worked out anew on each update.
        world().map->cellAt(1000, 1000)->coverCount = covered ? 1 : 0;
        step();
        const std::vector<WorldHarness::Quad> sprite = quads(DrawLayerId::Objects);
        const std::vector<WorldHarness::Quad> shadow = quads(DrawLayerId::Shadows);
        ASSERT_EQ(sprite.size(), 1u);
        ASSERT_EQ(shadow.size(), 1u);
        EXPECT_EQ(sprite[0][0].r, covered ? 0.55f : 1.0f);
        EXPECT_EQ(sprite[0][0].a, 1.0f);
        EXPECT_EQ(sprite[0][0].m3, 0.0f);
        EXPECT_EQ(sprite[0][1].x - sprite[0][0].x, 16.0f);
        // The shadow is black at 0.4 alpha whether the leaf is covered or not; only the sprite is
        // darkened. Sharing the sprite's u shows that it samples the same cell.
        EXPECT_EQ(shadow[0][0].a, 0.4f);
        EXPECT_EQ(shadow[0][0].r, 0.0f);
        EXPECT_EQ(shadow[0][0].m2, 0.1f);
        EXPECT_EQ(shadow[0][0].m3, 1.0f);
        EXPECT_EQ(shadow[0][0].u, sprite[0][0].u);
        // The leaf's shadow sits 4 below its ground point.
        EXPECT_EQ(shadow[0][0].y - sprite[0][0].y, 4.0f);
    }
}

TEST_F(ParticleTest, WithoutItsImageAParticleNeverEntersTheWorld)
{
    ImageListManager* lists = ImageListManager::installed();
    ImageListManager::install(nullptr);
    // The image is looked up in the constructor, so the list is away only for this line and is
    // back before any assertion can leave the test.
    BulletShellParticle* shell = make<BulletShellParticle>(Vector3{800, 3, 800}, Vector3{1, 0, 0}, 0.0f);
    ImageListManager::install(lists);
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->chunkNode.isValid());
    // The coordinates stay all zero, and having the image list again doesn't fill them in later.
    EXPECT_EQ(shell->texCoords, (std::array<float, 12>{}));
    // Never collected by the pass; it waits in the pool to be evicted.
    step(3);
    EXPECT_EQ(shell->frameCounter, 0u);
}

}  // namespace
