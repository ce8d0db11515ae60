// A game in the running game on the built data: the four nested scenes, the
// world's layers drawn with their lists, the camera on the player, the
// quick-slot cursor and its use, and the end of a game, which leaves the
// player's values and the bag in the save record.
#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "characters/effect/Effect.h"
#include "engine/app/ConfigData.h"
#include "engine/graphics/ImageList.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/object/DrawLayer.h"
#include "host/gpu/recording/RecordingBackend.h"
#include "host/input/KeyCode.h"
#include "items/ItemStack.h"
#include "items/SaveData.h"
#include "scenes/QDGame.h"
#include "scenes/play/GameScene.h"
#include "scenes/play/common/GameScene.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"
#include "world/tables/ItemRow.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace key = host::key;
using Chain = std::vector<std::string>;

const Chain kPlay = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::GameScene",
                     "SceneCommon::Game::GameScene"};

// The length is tested first because std::equal reads as many names from the chain as the head
// has, and a shorter chain would be read past its end. Names after the head are free, so a test
// need not know which scene the title has inside.
bool startsWith(const std::vector<std::string>& chain, const Chain& head)
{
    return chain.size() >= head.size() && std::equal(head.begin(), head.end(), chain.begin());
}

// Looks the context up on each call and does not check it, so the harness must have started the
// game first.
WorldContext& world()
{
    return *WorldContext::instance;
}

// A kind the quick slots can use, from the built item table.
ItemId usableItem()
{
    const DataTables& tables = *world().dataTables;
    for (uint32_t id = 0; id < tables.getItemCount(); ++id) {
        // An id may have no row, so the pointer is tested before the flag. The first match in id
        // order is returned; with no match the result is None, which the callers assert against.
        if (const ItemRow* row = tables.getItemRow(id); row && row->usable) {
            return static_cast<ItemId>(id);
        }
    }
    return ItemId::None;
}

// A stack carries its table row beside the id, so the two are set together here. Setting the id
// alone would leave the row of whatever the stack held before.
void fill(ItemStack& stack, ItemId id, uint32_t count)
{
    stack.id = id;
    stack.row = world().dataTables->getItemRow(static_cast<uint32_t>(id));
    stack.count = count;
}

TEST(PlayScenesTest, AGameRunsTheFourScenesAndItsEndLeavesThePlayersValuesAndTheBagInTheRecord)
{
    struct Case {
        const char* what;
        bool playerStays;
    };
    const Case cases[] = {
        {"with the player: its current values, not its maxima", true},
        {"without a player: the record keeps its values, the bag is saved all the same", false},
    };
    GameHarness harness;
    HarnessGame& game = harness.start();
    const ItemId item = usableItem();
    ASSERT_NE(item, ItemId::None) << "the built table has a usable item";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.reset();
        SaveData& record = *game.saveData;
        // Small values unlike any the player is given later, so it can be told whether the record
        // was written or left alone.
        record.hp = 11;
        record.mp = 12;
        record.experience = 13;
        harness.show<GameScene>();
        EXPECT_EQ(harness.sceneChain(), kPlay);
        ASSERT_NE(world().getPlayer(), nullptr) << "the world is begun with the scenes";
        // Twelve steps pass the ten in which the play scene takes no keys; the Escape below would
        // otherwise be lost.
        ASSERT_TRUE(harness.step(12));

        MyCharacter& player = *world().getPlayer();
        // The maxima differ from the current values, so saving 90 in place of 40 would be noticed.
        player.status.hpMax = 90;
        player.status.hp = 40;
        player.status.mpMax = 80;
        player.status.mp = 30;
        player.status.experience = 1234;
        // One stack at the very start of the saved entries and one among the quick slots, to show
        // that both parts of the bag reach the record at their own places.
        fill(world().bag->entries[CharacterBag::kFirstEntry], item, 3);
        fill(world().bag->entries[CharacterBag::kFirstQuickSlot + 2], item, 5);
        if (!c.playerStays) {
            // Takes the player out of the world before the game ends. The values must then stay at
            // 11, 12 and 13, while the bag is still written.
            world().setPlayer(nullptr);
        }

        // Escape pauses; the pause's second row, taken after its ten deaf
        // steps, ends the game.
        harness.script.tapKey(key::Escape, harness.updates() + 1);
        ASSERT_TRUE(harness.step());
        EXPECT_EQ(harness.sceneChain().back(), "SceneCommon::PauseScene");
        // Escape took effect in the update just run, so the tenth update from here is the first
        // the pause listens to: Down moves to the second row there and Z takes it one update
        // later. The eleven steps below cover both.
        harness.script.tapKey(key::Down, harness.updates() + 10).tapKey(key::Z, harness.updates() + 11);
        ASSERT_TRUE(harness.step(11));
        EXPECT_TRUE(startsWith(harness.sceneChain(), {"SceneParent", "TitleScene"}))
            << testing::PrintToString(harness.sceneChain());
        // Searched, not compared whole, because the running world adds sounds of its own.
        const std::vector<SoundEffectId> sounds = harness.sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundEffectId::Pause00), sounds.end());
        EXPECT_EQ(world().getPlayer(), nullptr) << "the world is emptied";
        EXPECT_EQ(world().bag, nullptr);
        EXPECT_EQ(record.hp, c.playerStays ? 40u : 11u);
        EXPECT_EQ(record.mp, c.playerStays ? 30u : 12u);
        EXPECT_EQ(record.experience, c.playerStays ? 1234u : 13u);
        // Entries before kFirstEntry are not saved, so entry e of the bag is found at e -
        // kFirstEntry in the record. This is also how the quick slot's index is worked out below.
        ASSERT_EQ(record.pairs.size(), CharacterBag::kEntryCount - CharacterBag::kFirstEntry);
        const uint32_t id = static_cast<uint32_t>(item);
        EXPECT_EQ(record.pairs.front(), (SaveData::Pair{id, 3}));
        EXPECT_EQ(record.pairs[CharacterBag::kFirstQuickSlot + 2 - CharacterBag::kFirstEntry], (SaveData::Pair{id, 5}));
    }
}

TEST(PlayScenesTest, AFrameDrawsTheWorldsLayersEachWithItsListAndTheAdditiveOnesBlended)
{
    GameHarness harness;
    HarnessGame& game = harness.start();
    harness.show<GameScene>();
    ASSERT_TRUE(harness.step(30));
    // Leaves only the calls of the next step in the record, one frame's worth.
    harness.gpu.clearCalls();
    ASSERT_TRUE(harness.step());

    struct Layer {
        DrawLayerId id;
        const char* list;
    };
    // The table's order is the order in which the layers must be drawn. A null list marks a layer
    // that is expected never to be drawn.
    const Layer layers[] = {
        {DrawLayerId::Tiles, Tile::Tile::kList},
        {DrawLayerId::Shadows, DataTables::kObjectList},
        {DrawLayerId::Objects, DataTables::kObjectList},
        {DrawLayerId::AlphaEffects, Effect::kAlphaList},
        {DrawLayerId::AddEffects, Effect::kAddList},
        {DrawLayerId::HitBoxes, nullptr},
    };
    // What each world draw drew: which layer, with which list's pictures.
    struct Drawn {
        DrawLayerId id;
        const void* pictures;
        const void* blend;
    };
    // Finds a layer by its vertex buffer. The pictures would not do, since shadows and objects
    // share one list. A draw from some other buffer, such as the interface's, gives nullopt and is
    // left out of the comparison.
    auto layerOf = [&](const void* buffer) -> std::optional<DrawLayerId> {
        for (const Layer& layer : layers) {
            const DrawLayer* drawn = world().getDrawLayer(layer.id);
            if (drawn && drawn->getBatch()->vertices->buffer() == buffer) {
                return layer.id;
            }
        }
        return std::nullopt;
    };
    std::vector<Drawn> drawn;
    for (const host::DrawRecord& draw : harness.gpu.draws()) {
        if (const std::optional<DrawLayerId> id = layerOf(draw.vertexBuffer)) {
            drawn.push_back({*id, draw.pixelResource, draw.blendState});
        }
    }
    // Every layer that holds something, in this order; the hit boxes are
    // never drawn.
    std::vector<DrawLayerId> expected;
    for (const Layer& layer : layers) {
        // What is expected follows from the batches as they stand after the frame: a layer with no
        // vertices must cause no draw, and which effects are alive does not have to be known.
        if (layer.list != nullptr && world().getDrawLayer(layer.id)->getBatch()->vertices->used() > 0) {
            expected.push_back(layer.id);
        }
    }
    ASSERT_GE(expected.size(), 3u) << "tiles, shadows and objects at least";
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(drawn[i].id));
        EXPECT_EQ(drawn[i].id, expected[i]);
        const Layer& layer = *std::find_if(std::begin(layers), std::end(layers),
                                           [&](const Layer& l) { return l.id == drawn[i].id; });
        EXPECT_EQ(drawn[i].pictures, game.imageLists->find(layer.list)->getView());
        const bool additive = drawn[i].id == DrawLayerId::AddEffects;
        // The first draw serves as the reference for the blend. It cannot be the additive layer,
        // which comes after four others in the table while at least three layers are expected.
        // Each other draw must share its blend state, and the additive one must not.
        EXPECT_EQ(drawn[i].blend == drawn[0].blend, !additive) << "only the additive effects blend apart";
    }
}

TEST(PlayScenesTest, TheCameraCentresThePointWithoutShowingPastTheMapInWholePixels)
{
    const Vector3 map{4096.0f, 0.0f, 8192.0f};
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 camera;
    };
    // The camera is half the screen minus the point, held between 0 and the screen size minus the
    // map size, then rounded. At 4090 across, 400 - 4090 = -3690 would show past the edge, so it
    // stops at -3296. At 1000.5 the result -600.5 becomes -601. The camera's y comes from the
    // point's z, the depth on the map.
    const Case cases[] = {
        {"in the middle", {2048.0f, 0.0f, 4096.0f}, {400.0f - 2048.0f, 300.0f - 4096.0f, 0.0f}},
        {"near the top-left corner", {100.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 0.0f}},
        {"near the bottom-right corner", {4090.0f, 0.0f, 8190.0f}, {-(4096.0f - 800.0f), -(8192.0f - 600.0f), 0.0f}},
        {"half a pixel rounds away from zero", {1000.5f, 0.0f, 2000.5f}, {-601.0f, -1701.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 camera = SceneCommon::GameScene::cameraFor(c.centre, 800.0f, 600.0f, map);
        EXPECT_EQ(camera.x, c.camera.x);
        EXPECT_EQ(camera.y, c.camera.y);
        EXPECT_EQ(camera.z, 0.0f);
    }
}

TEST(PlayScenesTest, HoldingRightWalksThePlayerAndTheCameraFollows)
{
    GameHarness harness;
    HarnessGame& game = harness.start();
    harness.show<GameScene>();
    // The fall at the start is over.
    ASSERT_TRUE(harness.step(90));
    const MyCharacter& player = *world().getPlayer();
    // A copy, since the player's own position changes during the walk.
    const Vector3 start = player.position;
    const float width = static_cast<float>(game.graphics->getWidth());
    // Plain centring with no limit applied, so this expects the player to stand away from the
    // map's side edges, here and after the walk.
    EXPECT_EQ(world().camera.x, std::round(width * 0.5f - start.x));

    harness.script.holdKey(key::Right, harness.updates() + 1, harness.updates() + 40);
    ASSERT_TRUE(harness.step(40));
    EXPECT_GT(player.position.x, start.x + 20.0f);
    EXPECT_EQ(world().camera.x, std::round(width * 0.5f - player.position.x)) << "the camera keeps the player centred";
    // Holds only for a whole number, so the world is moved by full pixels while the player walks.
    EXPECT_EQ(world().camera.x, std::floor(world().camera.x));
}

// The input scene's frame f is update f + 1 of the game; it takes keys from
// frame 10, update 11.
constexpr uint32_t kFirstKeyUpdate = 11;

TEST(PlayScenesTest, TheQuickSlotCursor)
{
    struct Tap {
        uint8_t key;
        uint32_t update;
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        uint32_t slot;
        bool armed;
        // The default lets the cases without the pad leave this out.
        bool padFire = false;
    };
    const uint32_t k = kFirstKeyUpdate;
    // The first row taps one update too early and must change nothing. Digit keys are tested in
    // slot order with 0 at the end, so 3 and 5 together give slot 4, and 0 with 2 gives slot 9. On
    // a disarmed cursor A and S spend their press on arming and leave the slot at 0; after that
    // they step and wrap. Disarming keeps the slot, as the 2 in the last rows shows.
    const Case cases[] = {
        {"keys of the first ten frames do nothing", {{static_cast<uint8_t>(key::Digit1 + 2), k - 1}}, 0, false},
        {"1 selects slot 0 and arms", {{key::Digit1, k}}, 0, true},
        {"9 selects slot 8", {{static_cast<uint8_t>(key::Digit1 + 8), k}}, 8, true},
        {"0 selects slot 9", {{key::Digit0, k}}, 9, true},
        {"of several at once the last wins", {{static_cast<uint8_t>(key::Digit1 + 2), k}, {static_cast<uint8_t>(key::Digit1 + 4), k}}, 4, true},
        {"0 is tested last", {{key::Digit0, k}, {static_cast<uint8_t>(key::Digit1 + 1), k}}, 9, true},
        {"A on a disarmed cursor only arms", {{key::A, k}}, 0, true},
        {"S on a disarmed cursor only arms", {{key::S, k}}, 0, true},
        {"A from slot 0 wraps to 9", {{key::Digit1, k}, {key::A, k + 2}}, 9, true},
        {"S from slot 9 wraps to 0", {{key::Digit0, k}, {key::S, k + 2}}, 0, true},
        {"S steps up", {{static_cast<uint8_t>(key::Digit1 + 3), k}, {key::S, k + 2}, {key::S, k + 4}}, 5, true},
        {"Z disarms", {{static_cast<uint8_t>(key::Digit1 + 2), k}, {key::Z, k + 2}}, 2, false},
        {"X disarms", {{static_cast<uint8_t>(key::Digit1 + 2), k}, {key::X, k + 2}}, 2, false},
        {"the pad's fire button disarms", {{static_cast<uint8_t>(key::Digit1 + 2), k}}, 2, false, true},
    };
    GameHarness harness;
    HarnessGame& game = harness.start({.pads = 1});
    // The pad button is looked up from the settings, so the test follows whatever the first
    // logical button is bound to. A 0 would mean no single button, and nothing could be pressed.
    const uint32_t padFire = ConfigData::buttonToIndex(game.config->padButtons[0]);
    ASSERT_NE(padFire, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.reset();
        harness.show<GameScene>();
        // The cursor is set by hand for each case, so that no case starts from where the one
        // before left it.
        world().quickSlot = 0;
        world().quickSlotArmed = false;
        uint32_t last = 0;
        for (const Tap& t : c.taps) {
            harness.script.tapKey(t.key, t.update);
            // The case runs to its latest tap, whatever the order in the table.
            last = std::max(last, t.update);
        }
        if (c.padFire) {
            // Two updates after the last key, so the slot is already armed when the button
            // arrives.
            harness.script.tapPadButton(0, padFire, last + 2);
            last += 2;
        }
        ASSERT_TRUE(harness.step(last));
        EXPECT_EQ(world().quickSlot, c.slot);
        EXPECT_EQ(world().quickSlotArmed, c.armed);
        // None of these keys may open or leave a scene.
        EXPECT_EQ(harness.sceneChain(), kPlay);
    }
}

TEST(PlayScenesTest, HoldingCUsesTheSlotsItemsEverFaster)
{
    GameHarness harness;
    harness.start();
    const ItemId item = usableItem();
    ASSERT_NE(item, ItemId::None);
    harness.show<GameScene>();
    // A reference into the world's bag, so the count seen below is the one the game lowers.
    ItemStack& slot = world().bag->entries[CharacterBag::kFirstQuickSlot + 3];
    fill(slot, item, 99);
    harness.script.tapKey(static_cast<uint8_t>(key::Digit1 + 3), kFirstKeyUpdate);
    ASSERT_TRUE(harness.step(kFirstKeyUpdate));
    ASSERT_TRUE(world().quickSlotArmed);

    std::vector<uint32_t> usedAt;
    // The loop counts from 1, so held = 1 is the update in which C goes down. The hold ends
    // exactly with the loop.
    const uint32_t first = harness.updates() + 1;
    constexpr uint32_t kHeld = 180;
    harness.script.holdKey(key::C, first, first + kHeld - 1);
    for (uint32_t held = 1; held <= kHeld; ++held) {
        const uint32_t before = slot.count;
        ASSERT_TRUE(harness.step());
        if (slot.count < before) {
            usedAt.push_back(held);
        }
    }
    // Guards the begin() + 4 on the next line.
    ASSERT_GE(usedAt.size(), 4u);
    // The first use comes with the press, the second after a wait of 23, then two waits of 11: 1,
    // 24, 35, 46.
    EXPECT_EQ(std::vector<uint32_t>(usedAt.begin(), usedAt.begin() + 4), (std::vector<uint32_t>{1, 24, 35, 46}));
    // Then the waits shorten, 11 to 5 to every step, and never grow again.
    std::vector<uint32_t> waits;
    for (size_t i = 1; i < usedAt.size(); ++i) {
        waits.push_back(usedAt[i] - usedAt[i - 1]);
    }
    // Sorted when read from the back means that no wait is longer than the one before it. The
    // checks after it add that the stage of 5 occurs, that the last wait is 1, and that no other
    // length appears.
    EXPECT_TRUE(std::is_sorted(waits.rbegin(), waits.rend())) << testing::PrintToString(waits);
    EXPECT_NE(std::find(waits.begin(), waits.end(), 5u), waits.end()) << testing::PrintToString(waits);
    EXPECT_EQ(waits.back(), 1u) << testing::PrintToString(waits);
    EXPECT_TRUE(std::all_of(waits.begin(), waits.end(), [](uint32_t w) { return w == 23 || w == 11 || w == 5 || w == 1; }))
        << testing::PrintToString(waits);

    // Put away, the cursor uses nothing however long C is held.
    harness.script.tapKey(key::Z, harness.updates() + 1);
    harness.script.holdKey(key::C, harness.updates() + 2, harness.updates() + 40);
    ASSERT_TRUE(harness.step(1));
    // C was up during the step that took Z, and it goes down again in the next one. The count
    // taken between them must hold for all 39 steps of the new hold.
    const uint32_t kept = slot.count;
    ASSERT_TRUE(harness.step(39));
    EXPECT_EQ(slot.count, kept);
}

TEST(PlayScenesTest, ARetirementOpensGameOverEvenInItsFirstTenSteps)
{
    GameHarness harness;
    harness.start();
    harness.show<GameScene>();
    // Still among the steps in which the play scene ignores keys; a retirement is not a key and
    // must not wait for them to pass.
    ASSERT_TRUE(harness.step(2));
    world().playerRetired = true;
    ASSERT_TRUE(harness.step());
    EXPECT_EQ(harness.sceneChain().back(), "SceneCommon::GameOverScene");
    // The game-over scene had its first update in the step before, so 241 more make the 242 after
    // which the title returns.
    ASSERT_TRUE(harness.step(241));
    EXPECT_TRUE(startsWith(harness.sceneChain(), {"SceneParent", "TitleScene"}))
        << testing::PrintToString(harness.sceneChain());
}

} // namespace
