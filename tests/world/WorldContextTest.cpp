// The world context: what create builds, a game opened and closed twice in a
// row, the player handle, the interface sprites, and the world's lifetime
// under the game.
#include "world/WorldContext.h"

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "characters/collision/CollisionHistory.h"
#include "items/SaveData.h"
#include "scenes/QDGame.h"
#include "scenes/hud/Aim.h"
#include "scenes/hud/DebugMeter.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/QuickSlotViewer.h"
#include "scenes/hud/WeaponMenu.h"
#include "scenes/hud/WeaponMeter.h"
#include "engine/graphics/Graphics.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/ObjectNode.h"
#include "world/ObjectPools.h"
#include "world/Tile.h"
#include "world/map/Forest.h"

#include "support/ArchiveBytes.h"
#include "support/GeneratedCells.h"
#include "support/SharedWorld.h"
#include "support/TestObject.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/PngWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Makes a plain test object in the pool of the given category, with a hit box reaching 8 units to
// each side of its position and from 0 to 16. It isn't entered in any registry or layer; callers
// do that when they need it.
TestObject* placeIn(WorldContext& w, ObjectCategory category, int id, const Vector3& at,
                    DrawLayerId layer = DrawLayerId::None)
{
    constexpr HitBox kBox{-8.0f, -8.0f, 8.0f, 8.0f, 0.0f, 16.0f};
    return TaskList::createBack<TestObject>(w.getPool(category), id, at, layer, nullptr, category, kBox);
}

using WorldContextTest = SharedWorldTest;

TEST_F(WorldContextTest, CreateBuildsEveryLastingPartIdle)
{
    WorldContext& w = world();
    for (uint32_t i = 0; i < kObjectCategoryCount; ++i) {
        SCOPED_TRACE(testing::Message() << "pool " << i);
        const TaskList* pool = w.getPool(static_cast<ObjectCategory>(i));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->getCount(), kObjectPools[i].slotCount);
        // At least, not exactly: a pool may use larger slots than the table asks for, but smaller
        // ones could not hold the objects.
        EXPECT_GE(pool->getSlotSize(), kObjectPools[i].slotSize);
        EXPECT_EQ(pool->getActiveCount(), 0u);
    }
    EXPECT_EQ(w.getPool(ObjectCategory::Blocks)->getCount(), 52768u);
    EXPECT_EQ(w.getPool(ObjectCategory::Blocks)->getSlotSize(), 1500u);
    // None is a valid argument that names no pool, and it must give null instead of an index past
    // the end. The draw layers below follow the same rule.
    EXPECT_EQ(w.getPool(ObjectCategory::None), nullptr);
    for (uint32_t i = 0; i < kDrawLayerCount; ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        DrawLayer* layer = w.getDrawLayer(static_cast<DrawLayerId>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getNodes()->getCount(), WorldContext::kDrawLayers[i].nodes);
        // Capacity is counted in vertices, four to a quad.
        EXPECT_EQ(layer->getVertices()->capacity(), WorldContext::kDrawLayers[i].quads * 4);
    }
    EXPECT_EQ(w.getDrawLayer(DrawLayerId::None), nullptr);
    EXPECT_EQ(w.getDrawLayer(DrawLayerId::AlphaEffects)->getVertices()->capacity(), 20480u * 4);
    EXPECT_EQ(w.passNodes->getCount(), 65533u);
    EXPECT_EQ(w.queryNodes->getCount(), 65533u);
    ASSERT_NE(w.hitKeys, nullptr);
    EXPECT_TRUE(w.hitKeys->isEmpty());
    ASSERT_NE(w.dataTables, nullptr);
    EXPECT_EQ(w.dataTables->getExpTable().threshold(1), 500u) << "the experience table";
    EXPECT_GT(w.dataTables->getCharacterCount(), 0u) << "and the rows the harness's loading step read";
    // The map is held by a base pointer, so the cast is what shows that a Forest was built.
    ASSERT_NE(dynamic_cast<Forest*>(w.map.get()), nullptr);
    // 128 columns by 256 rows of 32-unit cells, which is the 4096 x 8192 of the next check.
    EXPECT_EQ(w.map->getCellCount(), 32768u);
    // Both registries cover the map's 4096 x 8192.
    EXPECT_EQ(w.activeChunks->chunkIndexAt(4095.0f, 8191.0f), 2047u);
    // 2048 / 128 = 16, so the first row of chunks is half crossed.
    EXPECT_EQ(w.activeChunks->chunkIndexAt(4096.0f * 0.5f, 0.0f), 16u);
    EXPECT_EQ(w.blink->period(), 4u);
    EXPECT_EQ(w.blink->factor(), 1.0f);
    EXPECT_FALSE(w.blink->isActive());
    // A created world has no game yet; the seed is set by beginPlay.
    EXPECT_EQ(w.seed, 0u);

    // The world the object base sees, with the game and the map.
    EXPECT_EQ(ObjectWorld::getInstance(), &w);
    EXPECT_EQ(w.getGame(), &game());
    EXPECT_EQ(w.getMap(), w.map.get());
    // Cell 128 is column 0 of row 1. The point asked about has z 40, which falls in row 1, and x
    // -10, which lies left of the map and is held to column 0.
    w.map->getCell(128)->coverCount = 1;
    EXPECT_TRUE(w.isCovered(Vector3{-10.0f, 0.0f, 40.0f}));
    // The world is shared by the tests, so the cell is put back as it was.
    w.map->getCell(128)->coverCount = 0;
}

// Something in every pool, layer, registry, the tree and both query lists,
// with the camera, flags and map cells set.
void fillWorld(WorldContext& w)
{
    // One object per layer goes into each pool, so that no pool, and none of these six layers, is
    // empty when the game ends.
    const DrawLayerId layers[] = {DrawLayerId::Tiles,        DrawLayerId::Shadows,    DrawLayerId::Objects,
                                  DrawLayerId::AlphaEffects, DrawLayerId::AddEffects, DrawLayerId::HitBoxes};
    int id = 0;
    for (uint32_t i = 0; i < kObjectCategoryCount; ++i) {
        for (DrawLayerId layer : layers) {
            TestObject* object = placeIn(w, static_cast<ObjectCategory>(i), id++, Vector3{200.0f, 0.0f, 200.0f}, layer);
            // A failing ASSERT in a helper ends the helper alone; the test that called it runs on.
            ASSERT_NE(object, nullptr);
            ASSERT_NE(w.activeChunks->add(object), nullptr);
            ASSERT_NE(w.chunkBoxes->add(object), nullptr);
            // Queues the object in its layer and sets drawHandle, which is checked next.
            object->registerDraw();
            ASSERT_TRUE(object->drawHandle.isValid());
        }
    }
    for (DrawLayerId layer : layers) {
        // The first corner's x is 1, not 0, so that expectIdle can tell a zeroed batch from one
        // whose count alone was reset.
        const Vector3 corners[4] = {{1, 2, 0}, {3, 2, 0}, {1, 4, 0}, {3, 4, 0}};
        const float colour[4] = {1, 1, 1, 1};
        addQuadPCTM(w.getDrawLayer(layer)->getVertices(), corners, colour);
    }
    for (uint64_t key = 1; key <= 20; ++key) {
        // Entries of the tree's own type: a game's end purges the player's.
        ASSERT_NE(CollisionHistory::insert(w.hitKeys.get(), key), nullptr);
    }
    // The whole map is made active first, so that the objects at x 200, z 200 are inside the range
    // when the enemies are collected.
    w.activeChunks->setActiveRange(0.0f, 0.0f, 4096.0f, 8192.0f);
    // Sets the near flag of chunks, which expectIdle wants cleared again.
    w.activeChunks->markNear(200.0f, 200.0f);
    w.activeChunks->collect(w.passNodes.get(), ObjectCategory::Enemies);
    // The objects stand at x 200, z 200: column 1, row 1, and 1 * 32 + 1 = 33.
    w.chunkBoxes->collect(w.queryNodes.get(), 33, ObjectCategory::Items, 8);
    ASSERT_GT(w.passNodes->getActiveCount(), 0u);
    ASSERT_GT(w.queryNodes->getActiveCount(), 0u);
    // Marks a spread of 338 cells, enough to show a reset that skips part of the map without
    // writing all 32768.
    for (uint32_t i = 0; i < w.map->getCellCount(); i += 97) {
        MassData* cell = w.map->getCell(i);
        cell->coverCount = 2;
        cell->coverAboveCount = 1;
        cell->blockType = 3;
        cell->tileVariant = 1;
    }
    w.frameCount = 99;
    w.camera = Vector3{10.0f, 20.0f, 30.0f};
    // Unlike the values around it, this flag is meant to outlive endPlay; the caller checks that
    // it is still true.
    w.lightingDirty = true;
    w.playerRetired = true;
    w.quickSlotArmed = true;
    w.quickSlot = 7;
    w.inventoryCursor = {3, 4};
    w.blink->update();
}

// Checks that a world after endPlay looks as it did after create. Call it once per endPlay: it
// draws a value from the world's generator, so a second call would compare that generator's second
// value with the first value of a fresh one.
void expectIdle(WorldContext& w)
{
    const WorldContext::Meters& m = w.meters;
    // The HUD pointers have unrelated types, so they are compared as plain addresses in one loop.
    for (const void* meter : {static_cast<const void*>(m.hp), static_cast<const void*>(m.mp),
                              static_cast<const void*>(m.exp), static_cast<const void*>(m.weapon),
                              static_cast<const void*>(m.fps), static_cast<const void*>(m.debug),
                              static_cast<const void*>(m.weaponMenu), static_cast<const void*>(m.aim),
                              static_cast<const void*>(m.quickSlots)}) {
        EXPECT_EQ(meter, nullptr) << "a HUD object left after the game";
    }
    for (uint32_t i = 0; i < kObjectCategoryCount; ++i) {
        EXPECT_EQ(w.getPool(static_cast<ObjectCategory>(i))->getActiveCount(), 0u) << "pool " << i;
    }
    for (uint32_t i = 0; i < kDrawLayerCount; ++i) {
        DrawLayer* layer = w.getDrawLayer(static_cast<DrawLayerId>(i));
        EXPECT_EQ(layer->getNodes()->getActiveCount(), 0u) << "layer " << i;
        EXPECT_EQ(layer->getVertices()->used(), 0u) << "layer " << i;
        // A layer may have no vertex storage at all, and then there is no element 0 to read.
        if (layer->getVertices()->capacity() > 0) {
            // fillWorld wrote 1 here in the layers it filled, so zero means the memory was cleared
            // and not just the count.
            EXPECT_EQ(layer->getVertices()->data()[0].x, 0.0f) << "layer " << i << ": the vertices are zeroed";
        }
    }
    EXPECT_EQ(w.activeChunks->getNodes().getActiveCount(), 0u);
    EXPECT_EQ(w.chunkBoxes->getNodes().getActiveCount(), 0u);
    EXPECT_EQ(w.bag, nullptr);
    for (uint32_t c = 0; c < ActiveChunkManager::kChunkCount; ++c) {
        const ChunkRecord& chunk = w.activeChunks->getChunk(c);
        // ASSERT in place of EXPECT, so that a broken reset reports its first chunk and not
        // thousands of them. The loops over boxes and cells do the same.
        ASSERT_FALSE(chunk.near) << "chunk " << c;
        // Besides the node count, the list heads must be null: a head left behind would point at a
        // node that has been given back.
        for (const ChunkNode* head : chunk.heads) {
            ASSERT_EQ(head, nullptr) << "chunk " << c;
        }
    }
    for (uint32_t b = 0; b < ChunkAndBoxManager::kBoxCount; ++b) {
        for (const BoxNode* head : w.chunkBoxes->getBox(b).heads) {
            ASSERT_EQ(head, nullptr) << "box " << b;
        }
    }
    EXPECT_TRUE(w.hitKeys->isEmpty());
    EXPECT_EQ(w.hitKeys->getSize(), 0u);
    EXPECT_EQ(w.passNodes->getActiveCount(), 0u);
    EXPECT_EQ(w.queryNodes->getActiveCount(), 0u);
    for (uint32_t i = 0; i < w.map->getCellCount(); ++i) {
        const MassData* cell = w.map->getCell(i);
        ASSERT_TRUE(cell->coverCount == 0 && cell->coverAboveCount == 0 && cell->blockType == 0 &&
                    cell->tileVariant == 0 && cell->tile == nullptr && cell->block == nullptr)
            << "cell " << i;
    }
    EXPECT_EQ(w.map->getSeed(), 0u);
    EXPECT_EQ(w.seed, 0u);
    Random zero;
    zero.seed(0);
    // The state of a generator isn't compared directly; equal first values from both stand for
    // equal seeds.
    EXPECT_EQ(w.random->next(), zero.next()) << "the world's generator is seeded with 0";
    EXPECT_EQ(w.frameCount, 0u);
    EXPECT_EQ(w.camera.x, 0.0f);
    EXPECT_EQ(w.camera.y, 0.0f);
    EXPECT_EQ(w.camera.z, 0.0f);
    EXPECT_FALSE(w.playerRetired);
    EXPECT_FALSE(w.quickSlotArmed);
    EXPECT_EQ(w.quickSlot, 0u);
    EXPECT_EQ(w.inventoryCursor, (std::array<uint32_t, 2>{0, 0}));
    EXPECT_FALSE(w.blink->isActive());
    EXPECT_FALSE(w.blink->isOneShot());
    EXPECT_EQ(w.blink->count(), 0u);
    EXPECT_EQ(w.blink->alpha(), 0.0f);
    EXPECT_FALSE(w.player.isValid());
    // Both ways of asking must agree: the handle is cleared, and the typed look-up through it
    // finds nobody.
    EXPECT_EQ(w.getPlayer(), nullptr);
}

TEST_F(WorldContextTest, TwoGamesInARowEachEndInAnEmptyWorld)
{
    WorldContext& w = world();
    // The game's generator gives the world seed (through the tick mix), then
    // the map's seed.
    Random predicted = *game().random;
    // predicted is a copy, so stepping it leaves the game's own generator alone, and it must be
    // taken before beginPlay draws. This first value goes into the world seed; as the tick is
    // mixed in, the result can't be foretold and the value is dropped.
    predicted.next();
    const uint32_t firstMapSeed = predicted.next();
    // The second game repeats the pattern of two draws: one for the world seed, one for the map
    // seed.
    predicted.next();
    const uint32_t secondMapSeed = predicted.next();

    w.beginPlay();
    const uint32_t firstSeed = w.seed;
    EXPECT_EQ(w.map->getSeed(), firstMapSeed);
    // The world's generator starts from the world seed; the new leaves' looks
    // have drawn from it since, one value each.
    Random seeded;
    seeded.seed(firstSeed);
    // Takes the world generator's next value, to be searched for in a replay from the same seed.
    const uint32_t next = w.random->next();
    uint32_t drawn = 0;
    // Replays the sequence until that value turns up, so drawn becomes the number of values used
    // before it. If beginPlay had used 500, the loop would stop with drawn at 500. With a wrong
    // seed the search would most likely run to the limit of 100000, which the check below refuses.
    while (drawn < 100000 && seeded.next() != next) {
        ++drawn;
    }
    EXPECT_LT(drawn, 100000u) << "the world's generator is seeded with the world seed";
    uint32_t leaves = 0;
    for (uint32_t i = 0; i < w.map->getCellCount(); ++i) {
        // Block type 7 is the leaf.
        leaves += w.map->getCell(i)->blockType == 7 ? 1 : 0;
    }
    // At least, not equal: one value per leaf is the least that can have been drawn, and others
    // may have drawn too.
    EXPECT_GE(drawn, leaves);
    EXPECT_TRUE(w.playerInputEnabled);
    EXPECT_TRUE(w.blink->isActive());
    // Done while the game runs, so endPlay has to clear these additions along with what beginPlay
    // made.
    fillWorld(w);
    w.endPlay();
    expectIdle(w);
    EXPECT_TRUE(w.lightingDirty) << "endPlay keeps the lighting flag";
    EXPECT_TRUE(w.playerInputEnabled) << "endPlay keeps the input flag";

    // Turned off to show that beginPlay itself turns input on; it was left on by the first game.
    w.playerInputEnabled = false;
    w.beginPlay();
    EXPECT_NE(w.seed, firstSeed);
    EXPECT_EQ(w.map->getSeed(), secondMapSeed);
    EXPECT_NE(secondMapSeed, firstMapSeed);
    EXPECT_TRUE(w.playerInputEnabled);
    fillWorld(w);
    w.endPlay();
    // The second end must reach the same state, which shows that nothing builds up from game to
    // game.
    expectIdle(w);
}

TEST_F(WorldContextTest, AGameOpensWithTheBagOfTheSaveRecordAndClosesWithout)
{
    WorldContext& w = world();
    SaveData& record = *game().saveData;
    // The save record belongs to the shared game, so its pairs are kept and put back.
    const std::vector<SaveData::Pair> kept = record.pairs;
    // Each pair is an item number and a count. The first pair goes to bag entry 10, so 1 with 7
    // becomes seven apples there, the zero pair leaves entry 11 empty, and 18 with 500 becomes the
    // stones of entry 12.
    record.pairs = {{1, 7}, {0, 0}, {18, 500}};
    w.beginPlay();
    // Put back before the first assertion, since a failed ASSERT would leave the test early. The
    // bag keeps its own entries, as the checks below still find them.
    record.pairs = kept;
    ASSERT_NE(w.bag, nullptr);
    EXPECT_EQ(w.bag->entries[10].id, ItemId::Apple);
    EXPECT_EQ(w.bag->entries[10].count, 7u);
    EXPECT_TRUE(w.bag->entries[11].isEmpty());
    EXPECT_EQ(w.bag->entries[12].id, ItemId::Stone);
    EXPECT_EQ(w.bag->entries[12].count, 500u);
    w.endPlay();
    EXPECT_EQ(w.bag, nullptr);
}

TEST_F(WorldContextTest, AGameOpensWithItsHudPlacedOnTheBackBuffer)
{
    WorldContext& w = world();
    Graphics* graphics = Graphics::getInstance();
    ASSERT_NE(graphics, nullptr);
    // The size is saved because the graphics object is shared with other tests.
    const uint32_t width = graphics->getWidth();
    const uint32_t height = graphics->getHeight();
    // Set before beginPlay, since that is when the HUD objects take their positions.
    graphics->setResolution(640, 480);
    w.beginPlay();
    // Restored right after the HUD is made. The positions below still fit 640 x 480, so they were
    // fixed at that moment.
    graphics->setResolution(width, height);
    const WorldContext::Meters& m = w.meters;
    // All pointers are asserted first, because the table below reads through them.
    ASSERT_NE(m.hp, nullptr);
    ASSERT_NE(m.mp, nullptr);
    ASSERT_NE(m.exp, nullptr);
    ASSERT_NE(m.weapon, nullptr);
    ASSERT_NE(m.fps, nullptr);
    ASSERT_NE(m.debug, nullptr);
    ASSERT_NE(m.weaponMenu, nullptr);
    ASSERT_NE(m.aim, nullptr);
    ASSERT_NE(m.quickSlots, nullptr);
    // The right-hand places are measured from the far edges of 640 x 480: the weapon meter is 64
    // in and 48 up, the frame rate 32 in and 8 up, and the pools 8 in. The three gauges on the
    // left stand 9 apart.
    const struct {
        const char* what;
        Vector3 at;
        Vector3 expected;
    } places[] = {
        {"experience", m.exp->position, {1, 1, 0}},    {"HP", m.hp->position, {1, 10, 0}},
        {"MP", m.mp->position, {1, 19, 0}},            {"weapon meter", m.weapon->position, {576, 432, 0}},
        {"frame rate", m.fps->position, {608, 472, 0}}, {"pools", m.debug->position, {632, 180, 0}},
    };
    for (const auto& p : places) {
        EXPECT_EQ(p.at.x, p.expected.x) << p.what;
        EXPECT_EQ(p.at.y, p.expected.y) << p.what;
        EXPECT_EQ(p.at.z, p.expected.z) << p.what;
    }
    // Every gauge opens with the game, pointed at the player.
    const MyCharacter* player = w.getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(m.hp->getState(), StatusMeter::State::Opening);
    // The gauge starts at the player's own value, so it doesn't have to climb from zero when the
    // game opens.
    EXPECT_EQ(m.hp->getValue(), player->status.hp);
    EXPECT_EQ(m.mp->getValue(), player->status.mp);
    EXPECT_EQ(m.mp->getResourceType(), ResourceType::Mana);
    EXPECT_EQ(m.exp->getExperience(), player->status.experience);
    EXPECT_GE(m.exp->getLevel(), 1u);
    // No weapon has been asked for yet, and a marker value says so.
    EXPECT_EQ(m.weapon->getRequestedWeapon(), WeaponMeter::kNoWeapon);
    w.endPlay();
    expectIdle(w);

    // A second game makes a new HUD, and a beginPlay twice leaks none.
    w.beginPlay();
    // The second call comes with no endPlay between. If it made new HUD objects without deleting
    // the first ones, they would still be in their pools when expectIdle counts.
    w.beginPlay();
    EXPECT_NE(w.meters.hp, nullptr);
    w.endPlay();
    expectIdle(w);
}

TEST_F(WorldContextTest, EndingAGameDeletesObjectsWhoseDestructorsDeleteOthers)
{
    // Each object deletes the next one of its pool as it goes: the pool is
    // emptied from its head one task at a time, never through a saved link.
    WorldContext& w = world();
    w.beginPlay();
    struct ChainObject : TestObject {
        ChainObject(int chainId, TestObject* next) : TestObject(chainId, Vector3{}, DrawLayerId::None), victim(next) {}
        // The victim is held by handle, not by plain pointer. If the victim has already gone, get
        // gives null, and deleting null does nothing.
        ~ChainObject() override { delete victim.get(); }
        CObject victim;
    };
    TaskList* pool = w.getPool(ObjectCategory::Effects);
    TestObject* last = TaskList::createBack<TestObject>(pool, 0, Vector3{}, DrawLayerId::None);
    // The priorities run from -1 to -5, so the pool's order becomes 5, 4, 3, 2, 1, 0. Deleting the
    // head, 5, deletes 4 from inside its destructor, and so on down to 0. A loop that had saved
    // the link from 5 to 4 would then follow it into a deleted object.
    for (int i = 1; i < 6; ++i) {
        // Placed by priority, in front of the one it deletes.
        last = new (pool, -static_cast<float>(i)) ChainObject(i, last);
        // This form of new can give null when the pool is full.
        ASSERT_NE(last, nullptr);
    }
    w.endPlay();
    EXPECT_EQ(pool->getActiveCount(), 0u);
}

TEST_F(WorldContextTest, AFullPlayerPoolStartsAGameWithoutAPlayer)
{
    WorldContext& w = world();
    TaskList* players = w.getPool(ObjectCategory::Players);
    for (uint32_t i = 0; i < players->getCount(); ++i) {
        // Takes all the slots of the player pool, so beginPlay finds none for the real player.
        ASSERT_NE(placeIn(w, ObjectCategory::Players, static_cast<int>(i), Vector3{}), nullptr);
    }
    w.beginPlay();
    // getPlayer could also be null because the object isn't a MyCharacter; the handle check after
    // it shows that no player was set at all.
    EXPECT_EQ(w.getPlayer(), nullptr);
    EXPECT_FALSE(w.player.isValid());
    // The rest of the start must go ahead without a player: the seed is drawn and input is
    // enabled.
    EXPECT_NE(w.seed, 0u);
    EXPECT_TRUE(w.playerInputEnabled);
    w.endPlay();
    // The fillers are removed like any other object, so the pool is free for the next test.
    EXPECT_EQ(players->getActiveCount(), 0u);
}

TEST_F(WorldContextTest, ThePlayerHandleFollowsTheObjectAndAnswersOnlyForAPlayer)
{
    WorldContext& w = world();
    TestObject* object = placeIn(w, ObjectCategory::Players, 1, WorldContext::kPlayerStart);
    // setPlayer takes any object; the check of its type is left to getPlayer.
    w.setPlayer(object);
    EXPECT_EQ(w.player.get(), object);
    EXPECT_EQ(w.getPlayer(), nullptr) << "a test object is no MyCharacter";
    delete object;
    // Nobody told the world about the delete: the handle finds out by itself, so no dangling
    // pointer comes back.
    EXPECT_EQ(w.player.get(), nullptr) << "the handle notices the object is gone";
    EXPECT_EQ(w.getPlayer(), nullptr);
    w.setPlayer(nullptr);
    EXPECT_EQ(w.player.get(), nullptr);
    // Setting null also clears the generation, so nothing of the old object remains in the handle.
    EXPECT_EQ(w.player.getGeneration(), 0u);
}

// The texture coordinates of a cell of an image of the common list.
UiQuad expectedQuad(const char* image, const imagekit::Rect& r)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // EXPECT and not ASSERT, because a function that returns a value can't use ASSERT. True from
    // getImageInfo means the image was not found.
    EXPECT_FALSE(getImageInfo(&width, &height, &slice, WorldContext::kCommonList, image)) << image;
    const float left = static_cast<float>(r.left) / width;
    const float top = static_cast<float>(r.top) / height;
    const float right = static_cast<float>(r.right) / width;
    const float bottom = static_cast<float>(r.bottom) / height;
    // The same corner order as a tile's coordinates: top left, top right, bottom left, bottom
    // right, each as u, v and slice.
    return UiQuad{left, top, slice, right, top, slice, left, bottom, slice, right, bottom, slice};
}

TEST_F(WorldContextTest, InterfaceSpritesAreTheCellsTheGeneratorDrew)
{
    WorldContext& w = world();
    // Ties a quad of the world to the place it should come from: image is the name looked up in
    // the list, stem the name under which the generator's cells are found.
    struct Sprite {
        const UiQuad* quad;
        const char* image;
        const char* stem;
        std::string cell;
    };
    std::vector<Sprite> sprites;
    for (int i = 0; i < 10; ++i) {
        // Glyph i must show digit i, so a shift by one cell would fail here.
        sprites.push_back({&w.fontGlyphs[i], "gamefont00.png", "gamefont00", "digit" + std::to_string(i)});
    }
    // The order matters: element i is compared with menuPieces[i].
    const char* menu[] = {"bagTitle", "craftingTitle", "resultHeader", "ingredientHeader"};
    for (int i = 0; i < 4; ++i) {
        sprites.push_back({&w.menuPieces[i], "gamemenu00.png", "gamemenu00", menu[i]});
    }
    // The last two menu pieces come from the slot icon image, not from the menu image.
    sprites.push_back({&w.menuPieces[4], "sloticon00.png", "sloticon00", "discard"});
    sprites.push_back({&w.menuPieces[5], "sloticon00.png", "sloticon00", "bagTab"});
    sprites.push_back({&w.slotIcon, "sloticon00.png", "sloticon00", "craftingTab"});
    for (const Sprite& s : sprites) {
        SCOPED_TRACE(s.cell);
        const std::map<std::string, imagekit::Rect> cells = builtCells(s.stem);
        const auto cell = cells.find(s.cell);
        ASSERT_NE(cell, cells.end());
        EXPECT_EQ(*s.quad, expectedQuad(s.image, cell->second));
        // A quad that was never filled in would be all zeros; this says so apart from the
        // comparison above.
        EXPECT_NE(*s.quad, UiQuad{});
    }
}

TEST_F(WorldContextTest, AFailedLookUpLeavesTheLaterSpritesAlone)
{
    // A list of our own with the font and the slot icons but no menu image:
    // the font is cut, and neither the menu pieces nor the icons after it are
    // touched.
    const std::string folder = "data/test/ui/";
    const std::string list = folder + "ui.list";
    imagekit::FileListWriter writer(folder);
    // The order of adding decides the slice: the slot icons get 0 and the font 1. The menu image
    // is left out on purpose.
    for (const char* name : {"sloticon00.png", "gamefont00.png"}) {
        ASSERT_TRUE(writer.add(name));
        // Blank images are enough, since just their size enters the coordinates.
        writeFileMakingFolders(folder + name, imagekit::encodePng(imagekit::Canvas(256, 64)));
    }
    writeFileMakingFolders(list, writer.encode());
    ASSERT_TRUE(shared().loadImageList(list));

    WorldContext& w = world();
    // A value that no look-up would produce, so that a quad cleared to zero is told apart from one
    // left alone.
    const UiQuad untouched{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    w.menuPieces.fill(untouched);
    w.slotIcon = untouched;
    w.initializeUiRects(list.c_str());
    // Digit 0 is the 16 x 16 cell starting at x 16: 16 / 256 to 32 / 256 across and 0 to 16 / 64 =
    // 0.25 down, on slice 1 because the font was added second.
    EXPECT_EQ(w.fontGlyphs[0], (UiQuad{16.0f / 256, 0, 1, 32.0f / 256, 0, 1, 16.0f / 256, 0.25f, 1, 32.0f / 256,
                                       0.25f, 1}));
    for (const UiQuad& quad : w.menuPieces) {
        EXPECT_EQ(quad, untouched);
    }
    // The slot icon image is in this list, so its look-up would have worked. The quad stays
    // untouched because the work stops at the first failure.
    EXPECT_EQ(w.slotIcon, untouched);

    // The real list again, for the cases after this one.
    w.initializeUiRects();
    // Shows that the real coordinates are back before other tests use the shared world.
    EXPECT_NE(w.slotIcon, untouched);
}

TEST(WorldContextLifetime, TheGameMakesItsWorldOnceAndDeletesIt)
{
    SharedWorld& shared = SharedWorld::get();
    WorldContext* world = WorldContext::instance;
    ASSERT_NE(world, nullptr);
    TaskList* pool = world->getPool(ObjectCategory::Tiles);
    // A world exists already, so this call must change nothing. The pool is compared as well,
    // because the same world could still have been built anew inside.
    shared.game().createWorld();
    EXPECT_EQ(WorldContext::instance, world) << "an existing world is kept";
    EXPECT_EQ(world->getPool(ObjectCategory::Tiles), pool) << "and not built again";

    // Ends the shared game and its world. The world and pool pointers above must not be used after
    // this.
    SharedWorld::release();
    EXPECT_EQ(WorldContext::instance, nullptr);
    // The object base keeps a pointer of its own, which must be cleared too.
    EXPECT_EQ(ObjectWorld::getInstance(), nullptr);
}

TEST(WorldContextLifetime, DeletingAWorldInMidGameDeletesItsObjectsFirst)
{
    // Tiles still registered and drawn when their world goes: they must go
    // while the registry and layers they point into exist (the sanitizer
    // build sees any read of freed memory).
    WorldContext* const previous = WorldContext::instance;
    // create puts the new world in place as ObjectWorld's instance, so the previous one is
    // remembered here and restored at the end.
    ObjectWorld* const previousWorld = ObjectWorld::getInstance();
    {
        WorldContext w(nullptr);
        // Tile::rebuildDrawList takes no world, so it works on the installed one; this must be w
        // until that call is done.
        WorldContext::instance = &w;
        w.create();
        w.beginPlay();  // a tile in every cell
        ASSERT_EQ(w.getPool(ObjectCategory::Tiles)->getActiveCount(), 32768u);
        w.activeChunks->setActiveRange(0.0f, 0.0f, 0.0f, 0.0f);  // the first chunk: 4 x 4 cells
        // Queues the 16 active tiles, so that tiles with live draw nodes are among those the
        // destructor has to delete.
        Tile::rebuildDrawList();
        ASSERT_EQ(w.getDrawLayer(DrawLayerId::Tiles)->getNodes()->getActiveCount(), 16u);
        // Restored while w still exists. The closing brace then destroys w in mid-game, with no
        // endPlay before it, and that is the step under test.
        WorldContext::instance = previous;
    }
    // Comes after the block, because w was the installed ObjectWorld until its destructor had run.
    ObjectWorld::setInstance(previousWorld);
}

}  // namespace
