// The title level in the running game: the way from the intro to the menu
// and on, with the sounds each step plays, the backdrop's animation and
// clouds, the intro's and waiting screen's pictures, and the idle timer.
#include "support/MenuTestKit.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/task/Task.h"
#include "engine/util/Random.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "scenes/title/TitleMenuScene.h"
#include "scenes/title/TitleNormalScene.h"
#include "scenes/title/TitlePictures.h"
#include "scenes/title/TitleReadyScene.h"
#include "scenes/title/TitleScene.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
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
// A game, as the menu's first row starts it.
const Chain kPlay = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::GameScene",
                     "SceneCommon::Game::GameScene"};
const Chain kPaused = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::PauseScene"};

// The menus' own sounds, without those of the world a started game plays.
Sounds menuSounds(const GameHarness& harness)
{
    Sounds kept = harness.sounds();
    std::erase_if(kept, [](SoundEffectId id) {
        return id != kOk && id != kCancel && id != kSelect && id != SoundEffectId::Pause00;
    });
    return kept;
}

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
        EXPECT_EQ(menuSounds(harness), c.sounds);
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

// The whole way round, as a player goes it: the title, the menu, a game
// paused with Escape and ended from the pause, which brings a new title,
// then quit.
TEST(TitleScenesTest, FromTheTitleIntoAGameAndBackToQuit)
{
    GameHarness harness;
    startTitle(harness);
    EXPECT_EQ(harness.sceneChain(), kIntro);
    harness.step(10);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kMenu);
    harness.step(8);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kPlay);

    harness.step(10);
    tap(harness, key::Escape);
    EXPECT_EQ(harness.sceneChain(), kPaused);
    harness.step(9);
    tap(harness, key::Down);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kIntro) << "a new title, from its start";
    harness.step(10);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kMenu);
    harness.step(8);
    tap(harness, key::Down);
    tap(harness, key::Down);
    harness.script.tapKey(key::Z, harness.updates() + 1);
    EXPECT_FALSE(harness.step());
    EXPECT_TRUE(harness.closed());
    EXPECT_EQ(menuSounds(harness),
              (Sounds{kOk, kOk, SoundEffectId::Pause00, kSelect, kOk, kOk, kSelect, kSelect, kOk}));
}

// The animated picture over the backdrop, as the title's second picture
// quad shows it: C at frame 0, then D, C and B, thirty frames each, round
// and round.
TEST(TitleScenesTest, TheForegroundRunsCDCBThirtyFramesEach)
{
    GameHarness harness;
    TitleScene& title = startTitle(harness);
    const float backdrop = sliceOf(TitlePictures::kList, TitlePictures::kBackdropImage);
    const float frames = sliceOf(TitlePictures::kList, TitlePictures::kFramesImage);
    struct Picture {
        float slice;
        PictureRect rect;
    };
    const Picture b{backdrop, TitlePictures::kFrameB};
    const Picture c{frames, TitlePictures::kFrameC};
    const Picture d{frames, TitlePictures::kFrameD};
    const Picture cycle[4] = {c, d, c, b};
    for (uint32_t frame = 0; frame < 250; ++frame) {
        harness.step();
        const std::vector<ShownQuad> quads = shownQuads(title.pictureQuads());
        ASSERT_EQ(quads.size(), 2u);
        const Picture& expected = cycle[(frame / 30) % 4];
        EXPECT_EQ(quads[1].slice, expected.slice) << "frame " << frame;
        EXPECT_EQ(quads[1].source, expected.rect) << "frame " << frame;
        // Both cover the canvas below its top 240 rows, four times their size.
        for (const ShownQuad& q : quads) {
            EXPECT_EQ(q.left, 0.0f);
            EXPECT_EQ(q.top, 240.0f);
            EXPECT_EQ(q.width(), 1920.0f);
            EXPECT_EQ(q.height(), 960.0f);
        }
        EXPECT_EQ(quads[0].source, TitlePictures::kBackdropA);
    }
}

TEST(TitleScenesTest, ThePromptShowsForTheSecondHalfOfEveryHundredFrames)
{
    GameHarness harness;
    startTitle(harness);
    // The waiting screen's frame 0 runs in the step the intro ends.
    harness.step(120);
    for (uint32_t frame = 0; frame < 320; ++frame) {
        harness.step();
        ASSERT_EQ(harness.sceneChain(), kWaiting);
        const TitleNormalScene* waiting = findScene<TitleNormalScene>(harness);
        ASSERT_NE(waiting, nullptr);
        const std::vector<ShownQuad> quads = shownQuads(waiting->pictureQuads());
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[1].source, TitlePictures::kPrompt);
        EXPECT_EQ(quads[1].alpha, frame % 100 >= 51 ? 1.0f : 0.0f) << "frame " << frame;
    }
}

// Where the intro's and the waiting screen's pictures sit, on the screens a
// player may choose.
TEST(TitleScenesTest, TheBannerPromptMarkAndLineSitByTheScreensEdges)
{
    for (const auto& [w, h] : {std::pair{800.0f, 600.0f}, std::pair{1920.0f, 1080.0f}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        GameHarness harness;
        harness.gpu.setDisplayModes({{static_cast<uint32_t>(w), static_cast<uint32_t>(h), {60, 1}}});
        harness.start();
        Graphics* graphics = Graphics::getInstance();
        graphics->setResolution(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
        ASSERT_EQ(graphics->applyDisplayMode(), host::S_OK);
        ASSERT_EQ(graphics->getWidth(), w);
        harness.show<TitleScene>();
        harness.step(60);
        const TitleReadyScene* intro = findScene<TitleReadyScene>(harness);
        ASSERT_NE(intro, nullptr);
        const std::vector<ShownQuad> shown = shownQuads(intro->pictureQuads());
        ASSERT_EQ(shown.size(), 3u);
        struct Expected {
            PictureRect rect;
            float left, top, width, height;
        };
        const Expected banner{TitlePictures::kBanner, w / 2 - 336, 40, 672, 64};
        const Expected mark{TitlePictures::kMark, w - 56, h - 24, 48, 16};
        const Expected line{TitlePictures::kLine, 8, h - 24, 448, 16};
        const Expected prompt{TitlePictures::kPrompt, w / 2 - 192, h - 100, 384, 32};
        const auto check = [](const ShownQuad& q, const Expected& e) {
            EXPECT_EQ(q.source, e.rect);
            EXPECT_EQ(q.left, e.left);
            EXPECT_EQ(q.top, e.top);
            EXPECT_EQ(q.width(), e.width);
            EXPECT_EQ(q.height(), e.height);
        };
        check(shown[0], banner);
        check(shown[1], mark);
        check(shown[2], line);
        harness.step(61);
        const TitleNormalScene* waiting = findScene<TitleNormalScene>(harness);
        ASSERT_NE(waiting, nullptr);
        const std::vector<ShownQuad> quads = shownQuads(waiting->pictureQuads());
        ASSERT_EQ(quads.size(), 4u);
        check(quads[0], banner);
        check(quads[1], prompt);
        check(quads[2], mark);
        check(quads[3], line);
    }
}

// The intro's fades: white cover gone by frame 30, the banner rising over
// frames 15-55 and its white mask falling over frames 30-120.
TEST(TitleScenesTest, TheIntroFadesInFromWhite)
{
    GameHarness harness;
    startTitle(harness);
    struct Frame {
        uint32_t frame;
        float cover, banner, mask;
    };
    const Frame frames[] = {
        {0, 1.0f, 0.0f, 1.0f},      {14, 16.0f / 30, 0.0f, 1.0f}, {15, 15.0f / 30, 0.0f, 1.0f},
        {16, 14.0f / 30, 1.0f / 40, 1.0f}, {30, 0.0f, 15.0f / 40, 1.0f}, {55, 0.0f, 1.0f, 65.0f / 90},
        {119, 0.0f, 1.0f, 1.0f / 90},
    };
    uint32_t done = 0;
    for (const Frame& f : frames) {
        harness.step(f.frame + 1 - done);
        done = f.frame + 1;
        const TitleReadyScene* intro = findScene<TitleReadyScene>(harness);
        ASSERT_NE(intro, nullptr);
        ASSERT_EQ(intro->coverQuads()->used(), 4u);
        EXPECT_NEAR(intro->coverQuads()->data()[0].a, f.cover, 1e-6) << "frame " << f.frame;
        const VERTEX_PCTM& banner = intro->pictureQuads()->data()[0];
        EXPECT_NEAR(banner.a, f.banner, 1e-6) << "frame " << f.frame;
        EXPECT_NEAR(banner.m3, f.mask, 1e-6) << "frame " << f.frame;
        EXPECT_EQ(intro->pictureQuads()->data()[4].m3, 0.0f) << "the mark has no mask";
    }
}

TEST(TitleScenesTest, TwentySixCloudsToBeginWithAndEachGoesOncePast1720)
{
    GameHarness harness;
    TitleScene& title = startTitle(harness);
    struct Layer {
        float scale;
        float firstX, step;
        uint32_t count;
        float y, spread;
    };
    const Layer layers[] = {
        {3, 320, 120, 12, 830, 20},
        {5, 300, 180, 8, 910, 40},
        {10, 330, 260, 6, 1030, 80},
    };
    const auto clouds = [&](float scale) {
        std::vector<const TitleScene::Cloud*> found;
        auto walk = title.clouds().iterate();
        while (const Task* task = walk.next()) {
            const auto* cloud = static_cast<const TitleScene::Cloud*>(task);
            if (cloud->scale.x == scale) {
                found.push_back(cloud);
            }
        }
        return found;
    };
    EXPECT_EQ(title.clouds().getActiveCount(), 26u);
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.scale);
        const auto found = clouds(layer.scale);
        ASSERT_EQ(found.size(), layer.count);
        // Placed by priority, each new one before the others of its layer.
        for (uint32_t i = 0; i < layer.count; ++i) {
            const TitleScene::Cloud& cloud = *found[layer.count - 1 - i];
            EXPECT_EQ(cloud.position.x, layer.firstX + layer.step * static_cast<float>(i));
            EXPECT_LE(std::abs(cloud.position.y - layer.y), layer.spread / 2);
            EXPECT_LT(cloud.picture(), 3u);
        }
    }
    // The list runs small, medium, large: the order they are drawn in.
    float lastScale = 0;
    auto walk = title.clouds().iterate();
    while (const Task* task = walk.next()) {
        const float scale = static_cast<const TitleScene::Cloud*>(task)->scale.x;
        EXPECT_GE(scale, lastScale);
        lastScale = scale;
    }

    const auto rightmost = [&](float scale) {
        float x = 0;
        for (const auto* cloud : clouds(scale)) {
            x = std::max(x, cloud->position.x);
        }
        return x;
    };
    // The rightmost small cloud starts 80 short of the exit, at 0.3 a step.
    harness.step(266);
    EXPECT_NEAR(rightmost(3), 1640 + 0.3 * 266, 0.05);
    EXPECT_EQ(clouds(3).size(), 13u) << "twelve and the one that came in at frame 1";
    harness.step();
    EXPECT_EQ(clouds(3).size(), 12u);
    EXPECT_NEAR(rightmost(3), 1520 + 0.3 * 267, 0.05);
    // Every live cloud is in the batch, centred on its place at its layer's size.
    const std::vector<ShownQuad> quads = shownQuads(title.cloudQuads());
    EXPECT_EQ(quads.size(), title.clouds().getActiveCount());
}

// Ten minutes without a held button, Enter or Backspace send the menu and
// the option pages back to the intro; a minute short of that, or on the
// intro and the waiting screen, nothing happens. Each case runs from the
// last update with input held.
TEST(TitleScenesTest, TenIdleMinutesGoBackToTheIntro)
{
    struct Case {
        const char* what;
        void (*reach)(GameHarness&);
        uint32_t idle;
        Chain chain;
    };
    const Case cases[] = {
        {"the menu, one step short", &openMenu, TitleScene::kIdleLimit - 1, kMenu},
        {"the menu", &openMenu, TitleScene::kIdleLimit, kIntro},
        {"the option pages, one step short", &openOptions, TitleScene::kIdleLimit - 1, kOptions},
        {"the option pages", &openOptions, TitleScene::kIdleLimit, kIntro},
        {"the intro and then the waiting screen", [](GameHarness&) {}, TitleScene::kIdleLimit + 200, kWaiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        startTitle(harness);
        // Both ways end with a tap and nine deaf frames, which count as idle.
        c.reach(harness);
        stepQuietly(harness, c.idle - (harness.updates() > 0 ? 9 : 0));
        EXPECT_EQ(harness.sceneChain(), c.chain);
    }
}

// Enter and Backspace are no logical buttons, but held they count as input
// too. Each is held from one of the menu's deaf frames, so its press does
// nothing there.
TEST(TitleScenesTest, HeldInputKeepsTheMenuAwake)
{
    for (const uint8_t held : {key::A, key::Enter, key::Backspace}) {
        SCOPED_TRACE(static_cast<int>(held));
        GameHarness harness;
        startTitle(harness);
        harness.step(10);
        tap(harness, key::Z);
        const uint32_t first = harness.updates() + 1;
        harness.script.holdKey(held, first, first + TitleScene::kIdleLimit + 100);
        stepQuietly(harness, TitleScene::kIdleLimit + 101);
        EXPECT_EQ(harness.sceneChain(), kMenu);
        stepQuietly(harness, TitleScene::kIdleLimit - 1);
        EXPECT_EQ(harness.sceneChain(), kMenu);
        stepQuietly(harness, 1);
        EXPECT_EQ(harness.sceneChain(), kIntro);
    }
}

// The menu's first update, in the step that opens it, still finds the
// title idle; the title re-arms after it, so the menu stays.
TEST(TitleScenesTest, AMenuReopenedAfterAnIdleReturnStaysOpen)
{
    GameHarness harness;
    startTitle(harness);
    openMenu(harness);
    stepQuietly(harness, TitleScene::kIdleLimit - 9);
    ASSERT_EQ(harness.sceneChain(), kIntro);
    harness.step(10);
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kMenu);
    harness.step(100);
    EXPECT_EQ(harness.sceneChain(), kMenu);
}

// A title level whose pictures are missing has nothing to show: it ends
// with a line in the log, and the empty root closes the window.
TEST(TitleScenesTest, ATitleWithoutItsPicturesEndsAndSaysWhy)
{
    GameHarness harness;
    harness.start({.loadData = false});
    TitleScene& title = harness.show<TitleScene>();
    EXPECT_EQ(title.child(), nullptr);
    EXPECT_EQ(title.clouds().getActiveCount(), 0u);
    EXPECT_TRUE(harness.step());
    EXPECT_EQ(harness.sceneChain(), (Chain{"SceneParent"}));
    EXPECT_EQ(countLogLines(L"Scene level ended : it had no current scene"), 1u);
    EXPECT_FALSE(harness.step());
    EXPECT_TRUE(harness.closed());
}

// Option pages that cannot show their heading have no first page: the
// pages end at once, with a line in the log, and the menu is back on its
// options row.
TEST(TitleScenesTest, OptionPagesWithoutTheirPicturesEndAndSayWhy)
{
    GameHarness harness;
    startTitle(harness);
    openMenu(harness);
    tap(harness, key::Down);
    harness.game->imageLists->clear();
    tap(harness, key::Z);
    EXPECT_EQ(harness.sceneChain(), kMenu);
    EXPECT_GE(countLogLines(L"Scene level ended : it had no current scene"), 1u);
    const TitleMenuScene* menu = findScene<TitleMenuScene>(harness);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->row(), TitleMenuScene::kOptionsRow);
}

TEST(TitleScenesTest, CloudsDrawFromTheGamesGenerator)
{
    // Two titles on generators in the same state place the same clouds, and
    // the title leaves the generator where it drew to.
    std::vector<float> heights[2];
    uint32_t after[2] = {};
    for (int run = 0; run < 2; ++run) {
        GameHarness harness;
        harness.start();
        harness.game->random->seed(1234);
        TitleScene& title = harness.show<TitleScene>();
        auto walk = title.clouds().iterate();
        while (const Task* task = walk.next()) {
            heights[run].push_back(static_cast<const TitleScene::Cloud*>(task)->position.y);
        }
        after[run] = harness.game->random->next();
    }
    EXPECT_EQ(heights[0], heights[1]);
    Random fresh;
    fresh.seed(1234);
    for (int i = 0; i < 26 * 2; ++i) {
        fresh.next();  // a height and a picture per cloud
    }
    EXPECT_EQ(after[0], fresh.next());
}

} // namespace
