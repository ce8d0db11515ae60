// The game harness itself: the data it loads, the scripted input, the sound
// record and the scene chain.
#include "support/GameHarness.h"
#include "support/TestScenes.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/input/LogicalButtons.h"
#include "engine/sound/SoundEffectTable.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using RootScene = JournalScene<MainSceneChild>;

// The mask of one logical button as buttonsDown and buttonsPressed hold it: bit(0) is 1, bit(1) is
// 2. The number must stay below 32, since a wider shift of a 32-bit value is undefined.
constexpr uint32_t bit(uint32_t button)
{
    return 1u << button;
}

TEST(GameHarnessTest, LoadsWhatTheArchiveHoldsOfTheLoadingStep)
{
    GameHarness harness;
    HarnessGame& game = harness.start();
    // A fatal failure inside start() leaves that function but not this test, so the test has to
    // stop itself before it follows pointers that loading should have set.
    ASSERT_FALSE(testing::Test::HasFailure());

    const auto& loaded = harness.loadedImageLists();
    // Also keeps the loop below from passing on an empty list.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "data/game/image/common/common.list"), loaded.end());
    for (const std::string& list : loaded) {
        const ImageList* found = game.imageLists->find(list);
        ASSERT_NE(found, nullptr) << list;
        EXPECT_TRUE(found->isBuilt()) << list;
    }
    // Relies on the effect ids running from 0 to SoundEffectCount - 1 without a gap.
    for (int32_t i = 0; i < SoundEffectCount; ++i) {
        EXPECT_NE(game.soundEffects->getVoice(static_cast<SoundEffectId>(i)), nullptr) << "effect " << i;
    }
    const DataTables& tables = *WorldContext::instance->dataTables;
    EXPECT_GT(tables.getCharacterCount(), 0u);
    EXPECT_GT(tables.getBlockCount(), 0u);
    EXPECT_GT(tables.getItemCount(), 0u);
    EXPECT_GT(tables.getDropCount(), 0u);
    // A default UiQuad is what an unset icon would equal, so any difference shows that the value
    // was filled in.
    EXPECT_NE(WorldContext::instance->slotIcon, UiQuad{}) << "the interface sprites are cut";
}

TEST(GameHarnessTest, ATestsOwnTableTextTakesThePlaceOfTheArchives)
{
    // Row 0 drops nothing, row 1 three apples.
    const std::string drops = "N 2\nE\nB\n1\nApple 3\nE\n";
    GameHarness harness;
    // The key is the path the table has in the archive. Tables without an entry here load as
    // usual, which the block count at the end confirms.
    harness.start({.tableTexts = {{"data/game/file/drop.txt", drops}}});
    const DataTables& tables = *WorldContext::instance->dataTables;
    // Fatal, because rows 0 and 1 are read next and must exist.
    ASSERT_EQ(tables.getDropCount(), 2u);
    EXPECT_EQ(tables.getDropTable(0)->pairCount, 0u);
    const DropTable* table = tables.getDropTable(1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->pairCount, 1u);
    EXPECT_EQ(table->pairs[0].item, ItemId::Apple);
    EXPECT_EQ(table->pairs[0].count, 3u);
    EXPECT_GT(tables.getBlockCount(), 0u) << "the other tables come from the archive";
}

TEST(GameHarnessTest, TheScriptSetsTheDevicesForEachUpdate)
{
    GameHarness harness;
    HarnessGame& game = harness.start({.pads = 1, .loadData = false});
    namespace key = host::key;
    // Updates count from 1 and a range includes both ends, so Right is down in updates 2, 3 and 4.
    // A tap's last argument is its update: pad 0's button 4 goes down in update 5, not 4, while
    // the axis is held in 4 and 5.
    harness.script.holdKey(key::Right, 2, 4)
        .tapKey(key::Z, 3)
        .holdKey(key::Z, 6, 6)
        .tapPadButton(0, 4, 5)               // logical 0's default pad button
        .holdPadAxis(0, 0, -32768, 4, 5);    // the pad's left
    struct Update {
        uint32_t down;
        uint32_t pressed;
    };
    // One row per update, starting with update 1. In update 6 logical 0 is down as it was in
    // update 5, yet it counts as pressed, because the Z key went down as the pad button came up.
    // Comparing the combined masks of two updates would miss that press.
    const Update updates[] = {
        {0, 0},
        {bit(LogicalButton::Right), bit(LogicalButton::Right)},
        {bit(LogicalButton::Right) | bit(0), bit(0)},
        {bit(LogicalButton::Right) | bit(LogicalButton::Left), bit(LogicalButton::Left)},
        {bit(0) | bit(LogicalButton::Left), bit(0)},
        {bit(0), bit(0)},  // the key after the pad button: pressed again
        {0, 0},
    };
    uint32_t n = 1;
    for (const Update& u : updates) {
        ASSERT_TRUE(harness.step());
        EXPECT_EQ(harness.updates(), n);
        EXPECT_EQ(game.buttonsDown, u.down) << "update " << n;
        EXPECT_EQ(game.buttonsPressed, u.pressed) << "update " << n;
        ++n;
    }
}

TEST(GameHarnessTest, TheSoundRecordListsTheEffectsPlayedInOrder)
{
    SceneJournal journal;  // outlives the scenes
    GameHarness harness;
    HarnessGame& game = harness.start();
    harness.show<RootScene>(journal, "A", [&](RootScene& self) -> SceneBase* {
        // The counter has already advanced when the answer runs, so 1 is the first update and 3
        // the third.
        switch (self.frameCounter().count()) {
        case 1:
            game.soundEffects->play(SoundEffectId::Ok00);
            break;
        case 3:
            game.soundEffects->play(SoundEffectId::Select00);
            game.soundEffects->play(SoundEffectId::Guard00);
            game.soundEffects->play(SoundEffectId::None);  // plays nothing
            break;
        default:
            break;
        }
        return &self;
    });
    harness.step(3);
    EXPECT_EQ(harness.sounds(),
              (std::vector<SoundEffectId>{SoundEffectId::Ok00, SoundEffectId::Select00, SoundEffectId::Guard00}));
    // The fourth update falls to the default case, so whatever the record shows afterwards would
    // be left over from before the clearing.
    harness.clearSounds();
    harness.step();
    EXPECT_TRUE(harness.sounds().empty());
}

TEST(GameHarnessTest, AResetGameLooksJustStartedForTheNextCase)
{
    SceneJournal journal;
    GameHarness harness;
    HarnessGame& game = harness.start({.pads = 1, .loadData = true});
    // Held until update 9, well past the three steps below, so key and axis are still down when
    // the game is reset.
    harness.script.holdKey(host::key::Z, 1, 9).holdPadAxis(0, 0, -32768, 1, 9);
    harness.show<RootScene>(journal, "A", [&](RootScene& self) -> SceneBase* {
        game.soundEffects->play(SoundEffectId::Ok00);
        // The scene ends in the second update; the third finds the root empty and closes the
        // window, hence three steps.
        return self.frameCounter().count() == 2 ? nullptr : &self;
    });
    harness.step(3);
    ASSERT_TRUE(harness.closed());

    harness.reset();
    EXPECT_FALSE(harness.closed());
    EXPECT_EQ(harness.updates(), 0u);
    EXPECT_TRUE(harness.sounds().empty());
    EXPECT_EQ(harness.sceneChain(), (Events{"SceneParent", "IdleScene"}));
    harness.script.tapKey(host::key::X, 1);
    ASSERT_TRUE(harness.step());
    EXPECT_EQ(harness.updates(), 1u);
    // A surviving script or device would add Z's bit(0) or the pad's left to this mask.
    EXPECT_EQ(game.buttonsDown, bit(1)) << "the old script and the held devices are gone; the new script counts from 1";
}

TEST(GameHarnessTest, TheSceneChainNamesTheCurrentScenesFromTheRootDown)
{
    SceneJournal journal;
    GameHarness harness;
    harness.start({.loadData = false});
    EXPECT_EQ(harness.sceneChain(), (Events{"SceneParent", "IdleScene"}));

    TestOwner& owner = harness.show<TestOwner>(journal, "owner");
    // The answer is a scene of the root's family and not of OwnedChild's, so the owner cannot
    // install it and hands it up to the root.
    owner.child = std::make_unique<JournalScene<OwnedChild>>(journal, "c", [&](auto&) -> SceneBase* {
        return new RootScene(journal, "T");
    });
    EXPECT_EQ(harness.sceneChain(), (Events{"SceneParent", "TestOwner", "JournalScene<OwnedChild>"}));
    // Afterwards the root has deleted the owner along with its child, so the reference owner must
    // not be used any more.
    harness.step();
    EXPECT_EQ(harness.sceneChain(), (Events{"SceneParent", "JournalScene<MainSceneChild>"}));
}

} // namespace
