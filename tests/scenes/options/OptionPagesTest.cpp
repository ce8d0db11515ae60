// The option pages in the running game: the way between them, what each
// page changes and when, and what each shows.
#include "support/MenuTestKit.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "host/gpu/GpuCall.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "scenes/options/ControlsScene.h"
#include "scenes/options/GraphicsScene.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"
#include "scenes/options/ResolutionScene.h"
#include "scenes/options/SetGameScene.h"
#include "scenes/options/VolumeScene.h"
#include "scenes/title/TitleMenuScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace key = host::key;
using namespace SceneCommon;
using Chain = std::vector<std::string>;
using Sounds = std::vector<SoundEffectId>;
// Sounds are compared as ordered lists, so these three ids show which inputs a page accepted and
// in what order it handled them.
constexpr SoundEffectId kOk = SoundEffectId::Ok00;
constexpr SoundEffectId kCancel = SoundEffectId::Cancel00;
constexpr SoundEffectId kSelect = SoundEffectId::Select00;
using P = OptionPictures;

// Builds the whole path from the root scene down to an option page, adding the SceneCommon prefix
// to the bare page name. Tests compare the full chain, so a page opened under the wrong parent
// fails as surely as a wrong page.
Chain pageChain(const std::string& page)
{
    return {"SceneParent", "TitleScene", "TitleOptionsScene", "SceneCommon::OptionSceneParent", "SceneCommon::" + page};
}

// Reads the static pointer unchecked, so call it only once a harness has started the game. It
// returns the live settings by reference: some tests write through it while a page is open.
ConfigData& config()
{
    return *ConfigData::instance;
}

TEST(OptionPagesTest, EachPageLeavesForItsRowOfTheOptionMenu)
{
    struct Case {
        const char* page;
        // A plain function pointer: the lambdas below capture nothing and so convert to it, and
        // openResolution fits as it is.
        void (*open)(GameHarness&);
        std::vector<uint8_t> leave;  // taps, in order
        Chain chain;
        // The row the cursor must stand on in the page returned to, which is the row that opened
        // the page just left.
        uint32_t row;
        Sounds sounds;  // from the page on
    };
    // The controls page needs two taps to leave: Backspace sounds cancel but stays, and the Space
    // or Enter after it decides on the back row, hence cancel followed by ok. The screen-size page
    // returns to the graphics page, not to the option menu.
    const Case cases[] = {
        {"game", [](GameHarness& h) { openPage(h, 0); }, {key::Backspace}, pageChain("OptionScene"), 0, {kCancel}},
        {"graphics", [](GameHarness& h) { openPage(h, 1); }, {key::Space}, pageChain("OptionScene"), 1, {kCancel}},
        {"volume", [](GameHarness& h) { openPage(h, 2); }, {key::Backspace}, pageChain("OptionScene"), 2, {kCancel}},
        {"controls, Backspace then Space", [](GameHarness& h) { openPage(h, 3); },
         {key::Backspace, key::Space}, pageChain("OptionScene"), 3, {kCancel, kOk}},
        {"controls, Backspace then decide", [](GameHarness& h) { openPage(h, 3); },
         {key::Backspace, key::Enter}, pageChain("OptionScene"), 3, {kCancel, kOk}},
        {"screen size", &openResolution, {key::Backspace}, pageChain("GraphicsScene"), 1, {kCancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        GameHarness harness;
        startTitle(harness);
        c.open(harness);
        // Opening the page made sounds of its own; dropping them leaves only those of the leaving
        // taps.
        harness.clearSounds();
        for (const uint8_t k : c.leave) {
            tap(harness, k);
        }
        EXPECT_EQ(harness.sceneChain(), c.chain);
        EXPECT_EQ(harness.sounds(), c.sounds);
        // Looking up the base type finds whichever option page is showing, so one check serves
        // both the option menu and the graphics page.
        const OptionSceneChild* page = findScene<OptionSceneChild>(harness);
        // A failed ASSERT returns from the whole test, so the remaining cases do not run after it.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->row(), c.row);
    }
}

TEST(OptionPagesTest, CancelOnTheOptionMenuShowsTheTitleMenuOnItsOptionsRow)
{
    GameHarness harness;
    startTitle(harness);
    openOptions(harness);
    harness.clearSounds();
    tap(harness, key::Backspace);
    // The chain ends right under TitleScene, so the TitleOptionsScene branch has gone along with
    // the option menu.
    EXPECT_EQ(harness.sceneChain(), (Chain{"SceneParent", "TitleScene", "TitleMenuScene"}));
    EXPECT_EQ(harness.sounds(), (Sounds{kCancel}));
    const TitleMenuScene* menu = findScene<TitleMenuScene>(harness);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->row(), TitleMenuScene::kOptionsRow);
}

// Each page's frames 0-9 take no input, and what was pressed then is not
// kept: Backspace pressed at frame 9 and held does nothing.
TEST(OptionPagesTest, EveryPageIgnoresItsFirstTenFrames)
{
    struct Case {
        const char* page;
        uint32_t row;  // on the option menu; 5 for the option menu itself
        Chain chain;
    };
    const Case cases[] = {
        {"option menu", 5, pageChain("OptionScene")}, {"game", 0, pageChain("SetGameScene")},
        {"graphics", 1, pageChain("GraphicsScene")},  {"volume", 2, pageChain("VolumeScene")},
        {"controls", 3, pageChain("ControlsScene")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        GameHarness harness;
        startTitle(harness);
        // Both branches stop one decide short of the page under test, so that the Z tap below
        // opens it in every case. For the option menu that means waiting on the title menu's
        // options row.
        if (c.row == 5) {
            openMenu(harness);
            tap(harness, key::Down);
        } else {
            openOptions(harness);
            for (uint32_t i = 0; i < c.row; ++i) {
                tap(harness, key::Down);
            }
        }
        harness.clearSounds();
        tap(harness, key::Z);  // frames 0 and 1 of the page
        // The tap used frames 0 and 1, and these seven steps use frames 2 to 8. The next update is
        // therefore frame 9, the last one that ignores input.
        harness.step(7);
        // The hold covers frames 9 to 13. Its press falls on the ignored frame 9, and at frames 10
        // to 13 the key is merely still down, which must not count as a new press.
        harness.script.holdKey(key::Backspace, harness.updates() + 1, harness.updates() + 5);
        harness.step(5);
        EXPECT_EQ(harness.sceneChain(), c.chain);
        EXPECT_EQ(harness.sounds(), (Sounds{kOk}));
        const OptionSceneChild* page = findScene<OptionSceneChild>(harness);
        ASSERT_NE(page, nullptr);
        // Backspace on the controls page moves to the back row without leaving, so the scene chain
        // alone would not reveal an accepted press there.
        EXPECT_NE(page->row(), ControlsScene::kBackRow);
    }
}

TEST(OptionPagesTest, TheOptionMenusLastRowOpensNothingAndItsOtherInputsStillCount)
{
    GameHarness harness;
    startTitle(harness);
    openOptions(harness);
    tap(harness, key::Up);  // from row 0 round to row 4
    harness.clearSounds();
    // Up is scripted for the same update as the press made by the tap below, so the menu gets both
    // inputs in one step. Decide on row 4 sounds but opens no page, and the move then goes from
    // row 4 to row 3.
    harness.script.tapKey(key::Up, harness.updates() + 1);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), pageChain("OptionScene"));
    EXPECT_EQ(harness.sounds(), (Sounds{kOk, kSelect})) << "decide, then the move in the same step";
    const OptionSceneChild* menu = findScene<OptionSceneChild>(harness);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->row(), 3u);
}

TEST(OptionPagesTest, TheGamePageTogglesItsCopyAndStoresItWhenItGoes)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        // Also the value the settings must hold once the page has gone.
        uint8_t shown;  // the page's copy at the end
    };
    // The switch starts at 1, and decide, left and right each flip it instead of setting a
    // direction. One tap gives 0; Enter then Left goes 1, 0, 1.
    const Case cases[] = {
        {"decide", {key::Z}, 0},
        {"right", {key::Right}, 0},
        {"left", {key::Left}, 0},
        {"twice", {key::Enter, key::Left}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        startTitle(harness);
        // The expected values in the table hold only if the switch starts on.
        ASSERT_EQ(config().useOnPickUp, 1);
        openPage(harness, OptionScene::kGameRow);
        harness.clearSounds();
        for (const uint8_t k : c.keys) {
            tap(harness, k);
        }
        // This pointer is used only while the page is up; after the Backspace the check reads the
        // settings instead.
        const SetGameScene* page = findScene<SetGameScene>(harness);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->useOnPickUp(), c.shown != 0);
        // One select sound for each tap: decide on this row sounds like a move, not like ok.
        EXPECT_EQ(harness.sounds(), Sounds(c.keys.size(), kSelect));
        EXPECT_EQ(config().useOnPickUp, 1) << "not before the page goes";
        EXPECT_EQ(quadsOf(*page, c.shown ? P::kValueOn : P::kValueOff).size(), 1u);
        // Up and down stay on the one row but still sound.
        tap(harness, key::Down);
        EXPECT_EQ(page->row(), 0u);
        EXPECT_EQ(harness.sounds().back(), kSelect);
        tap(harness, key::Backspace);
        EXPECT_EQ(config().useOnPickUp, c.shown);
    }
}

TEST(OptionPagesTest, AGamePageTheIdleTimerTakesAwayStillStoresItsSwitch)
{
    GameHarness harness;
    startTitle(harness);
    openPage(harness, OptionScene::kGameRow);
    tap(harness, key::Z);
    // No key is pressed for this long stretch, so the title scene drops the option branch by
    // itself. The page never sees a cancel, which shows that storing the switch depends on the
    // page going and not on how it goes.
    stepQuietly(harness, 36000);
    EXPECT_EQ(harness.sceneChain(), (Chain{"SceneParent", "TitleScene", "TitleReadyScene"}));
    EXPECT_EQ(config().useOnPickUp, 0);
}

// Draw interval 0 draws every update, 1 every second, 2 every third; 3 is
// no interval and counts as 0.
TEST(OptionPagesTest, TheDrawIntervalStepsRoundItsThreeValues)
{
    struct Case {
        uint32_t before;
        uint8_t key;
        uint32_t after;
    };
    // Right and decide step forward and left steps back, wrapping at both ends: 2 goes on to 0,
    // and 0 goes back to 2. A stored 3 is first taken as 0, so right gives 1 and left gives 2.
    const Case cases[] = {
        {0, key::Right, 1}, {1, key::Right, 2}, {2, key::Right, 0}, {0, key::Left, 2}, {2, key::Left, 1},
        {1, key::Z, 2},     {2, key::Enter, 0}, {3, key::Right, 1}, {3, key::Left, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " key " << int(c.key));
        GameHarness harness;
        startTitle(harness);
        openPage(harness, OptionScene::kGraphicsRow);
        for (int i = 0; i < 3; ++i) {
            tap(harness, key::Down);
        }
        // Written while the page is already open, followed by one step so that its pictures catch
        // up. This row works on the live settings and not on a copy like the game page's switch.
        config().drawInterval = c.before;
        harness.step();
        const GraphicsScene* page = findScene<GraphicsScene>(harness);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->row(), GraphicsScene::kDrawIntervalRow);
        // A stored 3 is shown with the picture of interval 0.
        const std::vector<ShownQuad> shown = quadsOf(*page, P::kDrawRates[c.before == 3 ? 0 : c.before]);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].left, halfScreenWidth() + 110);
        // Rows lie 72 apart from 210 down, so row 3 is at 426.
        EXPECT_EQ(shown[0].top, 210 + 72 * 3);
        EXPECT_EQ(shown[0].alpha, 1.0f);
        harness.clearSounds();
        tap(harness, c.key);
        // The new interval is in the settings right after the tap, with the page still open.
        EXPECT_EQ(config().drawInterval, c.after);
        EXPECT_EQ(harness.sounds(), (Sounds{kSelect}));
        EXPECT_EQ(quadsOf(*page, P::kDrawRates[c.after]).size(), 1u);
    }
}

TEST(OptionPagesTest, VerticalSyncActsAtOnceAndReachesTheSettingsWhenThePageGoes)
{
    for (const uint8_t k : {key::Z, key::Right, key::Left}) {
        SCOPED_TRACE(int(k));
        GameHarness harness;
        startTitle(harness);
        // Settings and Graphics must both start with sync on, or the checks below could not tell
        // which of them the tap changed.
        ASSERT_EQ(config().vsync, 1);
        ASSERT_TRUE(Graphics::getInstance()->getVsync());
        openPage(harness, OptionScene::kGraphicsRow);
        tap(harness, key::Down);
        tap(harness, key::Down);
        harness.clearSounds();
        tap(harness, k);
        EXPECT_FALSE(Graphics::getInstance()->getVsync());
        // Only Graphics has changed so far; the settings keep the old value until the page is
        // left.
        EXPECT_EQ(config().vsync, 1);
        EXPECT_EQ(harness.sounds(), (Sounds{kSelect}));
        const GraphicsScene* page = findScene<GraphicsScene>(harness);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(quadsOf(*page, P::kValueOff).size(), 1u);
        tap(harness, key::Backspace);
        EXPECT_EQ(config().vsync, 0);
    }
}

TEST(OptionPagesTest, TheGraphicsDefaultsRowResetsSyncAndIntervalOnly)
{
    GameHarness harness;
    startTitle(harness);
    openPage(harness, OptionScene::kGraphicsRow);
    Graphics& graphics = *Graphics::getInstance();
    // Sync and interval are first moved off their defaults, so a row that did nothing would fail
    // the checks.
    graphics.setVsync(false);
    config().drawInterval = 2;
    const uint32_t width = graphics.getWidth();
    const uint32_t height = graphics.getHeight();
    tap(harness, key::Up);  // row 0 round to row 4
    harness.clearSounds();
    tap(harness, key::Z);
    EXPECT_TRUE(graphics.getVsync());
    EXPECT_EQ(config().drawInterval, 0u);
    EXPECT_EQ(harness.sounds(), (Sounds{kOk}));
    EXPECT_EQ(graphics.getWidth(), width);
    EXPECT_EQ(graphics.getHeight(), height);
    // Size and window mode are checked because the defaults row must leave both alone.
    EXPECT_FALSE(harness.gpu.fullscreen());
}

TEST(OptionPagesTest, TheFullScreenRowSwitchesAndShowsWhatTheSwapChainSays)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the switch fails" : "the switch works");
        GameHarness harness;
        startTitle(harness);
        openPage(harness, OptionScene::kGraphicsRow);
        const GraphicsScene* page = findScene<GraphicsScene>(harness);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(quadsOf(*page, P::kWindowedLabel).size(), 1u);
        // Armed only once the page is open, so the failure meets the switch asked for by the tap
        // below.
        if (fails) {
            harness.gpu.failCall(host::GpuCall::SetFullscreenState, 0);
        }
        harness.clearSounds();
        tap(harness, key::Z);
        EXPECT_EQ(harness.sounds(), (Sounds{kOk}));
        // The ok sound comes either way, but the flag, label and glyph follow the state actually
        // reached: after a failed switch the page still shows windowed.
        EXPECT_EQ(harness.gpu.fullscreen(), !fails);
        EXPECT_EQ(Graphics::getInstance()->getFullscreenFlag(), !fails);
        EXPECT_EQ(quadsOf(*page, fails ? P::kWindowedLabel : P::kFullScreenLabel).size(), 1u);
        EXPECT_EQ(quadsOf(*page, fails ? P::kWindowedGlyph : P::kFullScreenGlyph).size(), 1u);
        // Lifted while the harness still lives, so the game is torn down without the fault in
        // force.
        harness.gpu.clearFaults();
    }
}

} // namespace
