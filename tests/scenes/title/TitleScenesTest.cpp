// The title level in the running game: the way from the intro to the menu
// and on, with the sounds each step plays, the backdrop's animation and
// clouds, the intro's and waiting screen's pictures, and the idle timer.
#include "support/MenuTestKit.h"

#include "engine/util/Random.h"
#include "host/input/KeyCode.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/QDGame.h"
#include "scenes/title/TitleMenuScene.h"
#include "scenes/title/TitleNormalScene.h"
#include "scenes/title/TitlePictures.h"
#include "scenes/title/TitleReadyScene.h"
#include "scenes/title/TitleScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace key = host::key;
using Chain = std::vector<std::string>;
using Sounds = std::vector<SoundEffectId>;
constexpr SoundEffectId kOk = SoundEffectId::Ok00;
constexpr SoundEffectId kCancel = SoundEffectId::Cancel00;
constexpr SoundEffectId kSelect = SoundEffectId::Select00;

const Chain kIntro = {"SceneParent", "TitleScene", "TitleReadyScene"};
const Chain kWaiting = {"SceneParent", "TitleScene", "TitleNormalScene"};
const Chain kMenu = {"SceneParent", "TitleScene", "TitleMenuScene"};
const Chain kOptions = {"SceneParent", "TitleScene", "TitleOptionsScene", "SceneCommon::OptionSceneParent",
                        "SceneCommon::OptionScene"};
// What the menu's first row starts until the play scene exists.
const Chain kPlay = {"SceneParent", "PlaceholderScene"};

struct Tap {
    uint8_t key;
    uint32_t update;
};

// Updates count from 1, so the intro's frame f is update f + 1. The intro
// gives way to the waiting screen at update 121; a menu opened at update u
// is at its frame 10 in update u + 10.
TEST(TitleScenesTest, TransitionsAndTheirSounds)
{
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        uint32_t updates;
        Chain chain;
        Sounds sounds;
        std::optional<uint32_t> menuRow = {};
    };
    const Case cases[] = {
        {"the intro ignores Z in its first ten frames, and keeps nothing", {{key::Z, 10}}, 15, kIntro, {}},
        {"Z on the intro from frame 10 opens the menu on row 0", {{key::Z, 11}}, 11, kMenu, {kOk}, 0},
        {"Escape confirms on the intro", {{key::Escape, 40}}, 40, kMenu, {kOk}, 0},
        {"left Shift confirms on the intro", {{key::LeftShift, 40}}, 40, kMenu, {kOk}, 0},
        {"Enter confirms on the intro", {{key::Enter, 40}}, 40, kMenu, {kOk}, 0},
        {"A does not confirm", {{key::A, 40}}, 40, kIntro, {}},
        {"at frame 120 the intro ends even with Z held", {{key::Z, 121}}, 121, kWaiting, {}},
        {"the waiting screen ignores its first ten frames", {{key::Enter, 130}}, 130, kWaiting, {}},
        {"Enter on the waiting screen opens the menu", {{key::Enter, 131}}, 131, kMenu, {kOk}, 0},
        {"C on the waiting screen opens the menu", {{key::C, 200}}, 200, kMenu, {kOk}, 0},
        {"Escape does not confirm on the waiting screen", {{key::Escape, 200}}, 200, kWaiting, {}},
        {"the menu ignores its first ten frames", {{key::Z, 11}, {key::Backspace, 20}}, 20, kMenu, {kOk}, 0},
        {"Backspace on the menu goes back to the intro", {{key::Z, 11}, {key::Backspace, 21}}, 21, kIntro,
         {kOk, kCancel}},
        {"Space on the menu goes back to the intro", {{key::Z, 11}, {key::Space, 21}}, 21, kIntro, {kOk, kCancel}},
        {"up from row 0 wraps to row 2", {{key::Z, 11}, {key::Up, 21}}, 21, kMenu, {kOk, kSelect}, 2},
        {"down from row 2 wraps to row 0", {{key::Z, 11}, {key::Up, 21}, {key::Down, 23}}, 23, kMenu,
         {kOk, kSelect, kSelect}, 0},
        {"row 0 starts a game, which takes the title's place at the root", {{key::Z, 11}, {key::Z, 21}}, 21, kPlay,
         {kOk, kOk}},
        {"Escape confirms on the menu too", {{key::Z, 11}, {key::Escape, 21}}, 21, kPlay, {kOk, kOk}},
        {"row 1 opens the option pages", {{key::Z, 11}, {key::Down, 21}, {key::Enter, 23}}, 23, kOptions,
         {kOk, kSelect, kOk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        startTitle(harness);
        for (const Tap& t : c.taps) {
            harness.script.tapKey(t.key, t.update);
        }
        ASSERT_TRUE(harness.step(c.updates));
        EXPECT_EQ(harness.sceneChain(), c.chain);
        EXPECT_EQ(harness.sounds(), c.sounds);
        if (c.menuRow) {
            const TitleMenuScene* menu = findScene<TitleMenuScene>(harness);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->row(), *c.menuRow);
        }
    }
}

TEST(TitleScenesTest, QuitFromTheMenuClosesTheWindow)
{
    GameHarness harness;
    startTitle(harness);
    openMenu(harness);
    tap(harness, key::Up);
    harness.script.tapKey(key::Z, harness.updates() + 1);
    EXPECT_FALSE(harness.step());
    EXPECT_TRUE(harness.closed());
    EXPECT_EQ(harness.sounds(), (Sounds{kOk, kSelect, kOk}));
}

} // namespace
