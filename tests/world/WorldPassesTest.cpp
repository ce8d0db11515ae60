// The world's share of a play step on the shared world: the order of the
// update and collide passes, the active range and what lies outside it,
// deletion by an update's answer, the draw-node passes and the upload.
#include "support/TestBlock.h"
#include "support/WorldHarness.h"

#include "characters/MyCharacter.h"
#include "characters/bullet/Bullet.h"
#include "characters/collision/Collision.h"
#include "characters/particle/Particle.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/Object.h"
#include "engine/util/Blink.h"
#include "items/Item.h"
#include "world/WorldPasses.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::array<float, 4> kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The object is named by its category number, so a recorder in the blocks pool writes "update 2".
// The expected journal depends on those numbers as well as on the order of the passes.
std::string journalLine(const char* what, const Object& object)
{
    return std::string(what) + " " + std::to_string(static_cast<uint32_t>(object.category));
}

// An object of any pool that writes its updates and contacts into a journal,
// registered in its chunk like the kinds the active range covers. The
// kinds with their own pass get their own base below.
class PassRecorder final : public Object {
public:
    PassRecorder(std::vector<std::string>& journal, ObjectCategory objectCategory, const Vector3& at)
        : Object(at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, HitBox{}, DrawLayerId::None, objectCategory, 0.0f),
          journal_(journal)
    {
        // WorldContext::instance must be set before a recorder is built. The node that add returns
        // is kept because the destructor needs it.
        chunkNode_.set(WorldContext::instance->activeChunks->add(this));
    }
    // The chunk's node goes with the object; left behind, it would still refer to a recorder that
    // no longer exists.
    ~PassRecorder() override { delete chunkNode_.get(); }
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        // Answering true matters beyond this pass: an object deleted after its update could not
        // show up in the collide pass of the same step.
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
    CTask chunkNode_;
};

class BlockRecorder final : public Block::Block {
public:
    // A block is built on a map cell and takes its position from the cell's centre, where the
    // other recorders are given a point directly.
    BlockRecorder(std::vector<std::string>& journal, MassData& at)
        : Block(&at, at.centre, 0, BlockKind::None, -1), journal_(journal)
    {
    }
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
};

class ParticleRecorder final : public Particle {
public:
    ParticleRecorder(std::vector<std::string>& journal, const Vector3& at)
        : Particle(at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, 0.0f), journal_(journal)
    {
        // The recorder enters the world by an explicit call once its base is built; the block,
        // bullet, item, player and attack-box recorders make no such call.
        enterWorld();
    }
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
};

class CollisionRecorder final : public Collision {
public:
    CollisionRecorder(std::vector<std::string>& journal, const Vector3& at) : Collision(nullptr, at), journal_(journal)
    {
    }
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
};

// Both overrides leave out the base class's work, so no player logic runs and the journal shows
// nothing but the visits of the passes.
class PlayerRecorder final : public MyCharacter {
public:
    PlayerRecorder(std::vector<std::string>& journal, const Vector3& at) : MyCharacter(at), journal_(journal) {}
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
};

class BulletRecorder final : public Bullet {
public:
    BulletRecorder(std::vector<std::string>& journal, const Vector3& at)
        : Bullet(nullptr, at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, HitBox{}, false, false, 0.0f), journal_(journal)
    {
    }
    bool update() override
    {
        journal_.push_back(journalLine("update", *this));
        return true;
    }
    void collide() override { journal_.push_back(journalLine("collide", *this)); }

private:
    std::vector<std::string>& journal_;
};

class ItemRecorder final : public Item::Item {
public:
    ItemRecorder(std::vector<std::string>& journal, const Vector3& at)
        : Item(ItemId::Apple, at, 0.0f, 1, 0.0f, 0.0f), journal_(journal)
    {
    }
    bool update() override
    {
        // The 5 is written out instead of being read from the category as in the other recorders,
        // so it has to be kept in step by hand with the items' number in the expected journal.
        journal_.push_back("update 5");
        return true;
    }
    void collide() override { journal_.push_back("collide 5"); }

private:
    std::vector<std::string>& journal_;
};

using WorldPassesTest = WorldHarness;

TEST_F(WorldPassesTest, ThePassesVisitTheKindsInTheirOrder)
{
    std::vector<std::string> journal;
    const Vector3 here{1000, 0, 2000};
    // The range follows the view point, so with everything placed right on it no kind is left out
    // for being too far away.
    viewPoint = here;
    // Made in reverse order, so the pools' own order cannot pass for the passes'.
    for (uint32_t c = kObjectCategoryCount; c-- > 0;) {
        const auto category = static_cast<ObjectCategory>(c);
        Object* made = nullptr;
        switch (category) {
        case ObjectCategory::Tiles:
            // Tiles get no recorder, and the continue belongs to the for loop, so the null check
            // after the switch is skipped too.
            continue;
        case ObjectCategory::Players:
            made = place<PlayerRecorder>(category, journal, here);
            break;
        case ObjectCategory::Bullets:
            made = place<BulletRecorder>(category, journal, here);
            break;
        case ObjectCategory::Blocks:
            // The point must lie on the map, as the cell is dereferenced at once. With cells of 32
            // units, x 1000 is column 31 and z 2000 is row 62.
            made = place<BlockRecorder>(category, journal, *world().map->cellAt(here.x, here.z));
            break;
        case ObjectCategory::Particles:
            made = place<ParticleRecorder>(category, journal, here);
            break;
        case ObjectCategory::Collisions:
            made = place<CollisionRecorder>(category, journal, here);
            break;
        case ObjectCategory::Items:
            made = place<ItemRecorder>(category, journal, here);
            break;
        default:
            made = place<PassRecorder>(category, journal, category, here);
            break;
        }
        ASSERT_NE(made, nullptr) << "pool " << c;
    }
    ASSERT_TRUE(step());
    // One journal serves both passes, so it also shows that the last update comes before the first
    // collide. Kinds missing from the collide lines, such as blocks and bullets, are checked by
    // their absence: their recorders would have written a line had they been called.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           // players, enemies, blocks, items, particles, bullets, attack boxes, effects, numbers
                           "update 0", "update 1", "update 2", "update 5", "update 3", "update 6", "update 7",
                           "update 4", "update 8",
                           // players, then enemies, particles and items, then the attack boxes
                           "collide 0", "collide 1", "collide 3", "collide 5", "collide 7"}));
}

TEST_F(WorldPassesTest, EachStepCountsOneWorldFrameFromTheGamesStartAndStepsTheBlinker)
{
    EXPECT_EQ(world().frameCount, 0u);
    Blink& blink = *world().blink;
    blink.setActive(true);
    // The copy is taken after setActive, so both blinkers start from the same state and differ
    // only in who steps them: the world here, the loop below there.
    Blink alongside = blink;
    const uint32_t before = blink.count();
    ASSERT_TRUE(step(3));
    EXPECT_EQ(world().frameCount, 3u);
    for (int i = 0; i < 3; ++i) {
        alongside.update();
    }
    // Without this, a world that left its blinker alone would be caught only by the comparison
    // with the copy, and two blinkers that both stood still would pass.
    EXPECT_NE(blink.count(), before) << "stepped";
    EXPECT_EQ(blink.count(), alongside.count()) << "once a step";
    EXPECT_EQ(blink.alpha(), alongside.alpha());
    world().endPlay();
    EXPECT_EQ(world().frameCount, 0u);
}

TEST_F(WorldPassesTest, TheActiveRangeKeepsItsSizeAtTheWorldsEdges)
{
    // A 1280 x 720 back buffer: 1536 x 976 units with the margins.
    struct Case {
        const char* what;
        Vector3 centre;
        std::array<float, 4> rectangle;  // left, top, right, bottom
    };
    // The rectangle is shifted back inside the 4096 by 8192 world, not cut off. Around x 100 it
    // would run from -668 to 868, and it becomes 0 to 1536; around z 8100 it would end at 8588, so
    // it moves up to 7216 to 8192.
    const Case cases[] = {
        {"in the middle", {2048, 0, 4096}, {1280, 3608, 2816, 4584}},
        {"near the left edge", {100, 0, 4096}, {0, 3608, 1536, 4584}},
        {"near the top edge", {2048, 0, 10}, {1280, 0, 2816, 976}},
        {"near the right edge", {4000, 0, 4096}, {2560, 3608, 4096, 4584}},
        {"near the bottom edge", {2048, 0, 8100}, {1280, 7216, 2816, 8192}},
        {"outside a corner", {-50, 0, 9000}, {0, 7216, 1536, 8192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WorldPasses::activeRectangle(world(), c.centre, 1280, 720), c.rectangle);
    }

    // The registry takes the chunks under the rectangle's corners.
    WorldPasses::setActiveRange(world(), Vector3{100, 0, 4096}, 1280, 720);
    const ActiveChunkManager& chunks = *world().activeChunks;
    EXPECT_EQ(chunks.getFirstColumn(), 0u);
    // A span is the last index minus the first, not a number of chunks: columns 0 to 12 are
    // thirteen chunks with a span of 12. The figures fit chunks of 128 units, with 1536 / 128 =
    // 12, 3608 / 128 rounding down to 28 and 4584 / 128 to 35.
    EXPECT_EQ(chunks.getColumnSpan(), 12u);  // x 0 to 1536: columns 0 to 12
    EXPECT_EQ(chunks.getFirstRow(), 28u);    // z 3608
    EXPECT_EQ(chunks.getRowSpan(), 7u);      // to z 4584: row 35
}

TEST_F(WorldPassesTest, TheChunksNearTheViewPointAreMarkedForOneStep)
{
    const ActiveChunkManager& chunks = *world().activeChunks;
    const uint32_t first = chunks.chunkIndexAt(1000, 2000);
    // The points lie 2000 units apart in x and 4000 in z, further than a range of 1536 by 976
    // reaches, so one view point cannot mark both chunks.
    const uint32_t second = chunks.chunkIndexAt(3000, 6000);
    viewPoint = Vector3{1000, 0, 2000};
    ASSERT_TRUE(step());
    EXPECT_TRUE(chunks.getChunk(first).near);
    EXPECT_FALSE(chunks.getChunk(second).near);

    viewPoint = Vector3{3000, 0, 6000};
    ASSERT_TRUE(step());
    EXPECT_FALSE(chunks.getChunk(first).near) << "cleared at the start of the next step";
    EXPECT_TRUE(chunks.getChunk(second).near);
}

TEST_F(WorldPassesTest, OutsideTheActiveRangeTheWorldStandsStill)
{
    const auto nearBlock = static_cast<TestBlock*>(paint({"#"}, 10, 10, {{'#', testBlock(1, kWhite)}})[0]);
    // The near picture's view point is saved before the second paint and put back after it, so
    // that the two steps run around the near block.
    const Vector3 nearHere = viewPoint.value();
    const auto farBlock = static_cast<TestBlock*>(paint({"#"}, 120, 250, {{'#', testBlock(1, kWhite)}})[0]);
    viewPoint = nearHere;
    ASSERT_TRUE(step(2));
    EXPECT_EQ(nearBlock->updates, 2u);
    EXPECT_EQ(farBlock->updates, 0u);
    EXPECT_EQ(quads(DrawLayerId::Objects).size(), 1u) << "only the near block is drawn";

    viewPoint = farBlock->position;
    ASSERT_TRUE(step());
    EXPECT_EQ(nearBlock->updates, 2u);
    // The count is 1, not 3: the far block does not catch up on the two steps it spent outside the
    // range.
    EXPECT_EQ(farBlock->updates, 1u);
}

TEST_F(WorldPassesTest, AnObjectWhoseUpdateAnswersFalseIsDeletedAndNotDrawn)
{
    const std::vector<Object*> made = paint({"##"}, 30, 60, {{'#', testBlock(4, kWhite)}});
    // The step deletes this block, so made[0] must not be used after it; the checks below read the
    // pool, the cells and the layer instead.
    static_cast<TestBlock*>(made[0])->breakNow = true;
    ASSERT_TRUE(step());
    EXPECT_EQ(poolCount(ObjectCategory::Blocks), 1u);
    EXPECT_EQ(cell(30, 60).blockType, 0u) << "the block left its cell";
    EXPECT_EQ(cell(31, 60).blockType, 4u);
    // One quad means that the deletion comes before the drawing within the same step.
    EXPECT_EQ(quads(DrawLayerId::Objects).size(), 1u);
}

TEST_F(WorldPassesTest, WorldObjectsArePaintedFromTheTopOfTheScreenDown)
{
    // Made bottom first; drawn by z.
    std::vector<Object*> made;
    // This order is neither sorted nor reversed, so a layer that kept the order of making, or
    // turned it round, would fail. The tops are made at z 1664, 1600 and 1632 and must be drawn as
    // 1600, 1632, 1664.
    for (uint32_t row : {52u, 50u, 51u}) {
        const std::vector<Object*> one = paint({"#"}, 20, row, {{'#', testBlock(1, kWhite)}});
        made.push_back(one[0]);
    }
    viewPoint = made[0]->position;
    ASSERT_TRUE(step());
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::Objects);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_LT(drawn[0][0].y, drawn[1][0].y);
    EXPECT_LT(drawn[1][0].y, drawn[2][0].y);
}

TEST_F(WorldPassesTest, EachStepStartsFromEmptyLayersAndUploadsWhatItDrew)
{
    paint({"##"}, 30, 60, {{'#', testBlock(4, kWhite)}});
    ASSERT_TRUE(step(3));
    const DrawLayer& layer = *world().getDrawLayer(DrawLayerId::Objects);
    ASSERT_EQ(quads(DrawLayerId::Objects).size(), 2u) << "not six: each step begins empty";
    // The node list is checked beside the quads, so nodes left over from an earlier step would
    // show even if they drew nothing.
    EXPECT_EQ(layer.getNodes()->getActiveCount(), 2u);

    const auto* vertices = layer.getVertices();
    ASSERT_NE(vertices->buffer(), nullptr);
    const std::vector<uint8_t>& uploaded = vertices->buffer()->contents();
    const size_t bytes = vertices->used() * sizeof(VERTEX_PCTM);
    // The buffer may be larger than the batch, so only the used part is compared. The size check
    // is fatal because memcmp would otherwise read past the end of the uploaded bytes.
    ASSERT_GE(uploaded.size(), bytes);
    EXPECT_EQ(std::memcmp(uploaded.data(), vertices->data(), bytes), 0) << "the batch reached its GPU buffer";
}

} // namespace
