// The fixed-step main loop on a fake clock and the headless message queue:
// the step accumulator, the frame rate, no catch-up, draw thinning, the
// stand-still while the window moves, the sleep between steps, draw
// failures, the settings written after the loop, and the logical buttons
// each update polls.
#include "support/CountingGame.h"
#include "support/HeadlessGame.h"
#include "support/LogLines.h"
#include "support/StartupLog.h"
#include "support/TestScenes.h"

#include "engine/app/ConfigData.h"
#include "engine/app/StepWait.h"
#include "engine/input/ButtonSource.h"
#include "engine/input/LogicalButtons.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"
#include "scenes/SceneParent.h"
#include "host/input/KeyCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace {

// Counts per second of the fake counter: one step of 1/60 s is 10 counts,
// so every accumulator value below is exact.
constexpr int64_t kFrequency = 600;
constexpr int64_t kStep = 10;

const std::wstring kRenderError = L"Render ERROR! : Drawing fails. 画面の更新が何故か失敗しました";

void writeSettings()
{
    saveEarlierSettings(100, 100, 800, 500);
}

// The run's own first scene, the loading screen, needs the packed data these
// loops do without: the root gets a scene that stays, which the run keeps.
void keepARootScene(QDGame& game)
{
    game.sceneRoot = std::make_unique<SceneParent>();
    game.sceneRoot->setCurrent(std::make_unique<IdleScene>());
}

class GameLoopTest : public ::testing::Test {
protected:
    CountingGame& start()
    {
        writeSettings();
        headless.clock.setFrequency(kFrequency);
        CountingGame& game = headless.start<CountingGame>();
        EXPECT_FALSE(game.errorFlag);
        game.routeWindowToGame();
        return game;
    }
    void advance(int64_t counts) { headless.clock.advanceCounter(counts); }

    HeadlessGame headless;
};

TEST_F(GameLoopTest, UpdatesRunOncePerWholeStepWithoutCatchingUp)
{
    CountingGame& game = start();
    struct Pass {
        int64_t counts;  // time passed before the pass
        size_t updates;  // updates so far
        int32_t fps;     // frame rate the last update saw
    };
    const Pass passes[] = {
        {5, 0, 0},        // half a step waits in the accumulator
        {5, 1, 60},       // the other half completes it
        {0, 1, 60},       // no time, no update
        {15, 2, 40},      // 1.5 steps: one update, the rest dropped
        {5, 2, 40},       // ... so half a step is not enough now
        {5, 3, 60},
        {600, 4, 1},      // a second-long stall
        {601, 5, 0},      // more than a second: the rate reads 0
        {0, 5, 0},        // and nothing is caught up afterwards
        {kStep, 6, 60},
    };
    int n = 0;
    for (const Pass& p : passes) {
        advance(p.counts);
        EXPECT_FALSE(game.runPass());
        ASSERT_EQ(game.updates(), p.updates) << "pass " << n;
        if (p.updates > 0) {
            EXPECT_EQ(game.fps.back(), p.fps) << "pass " << n;
        }
        ++n;
    }
}

TEST_F(GameLoopTest, WithoutACounterTheTickCountDrivesTheSteps)
{
    headless.clock.setHasCounter(false);
    headless.clock.setTicks(0xFFFFFFF0u);  // wraps 16 ms into the run
    CountingGame& game = start();
    struct Pass {
        uint32_t ms;
        size_t updates;
        int32_t fps;
    };
    const Pass passes[] = {
        {16, 0, 0},   // 0.96 steps
        {1, 1, 58},   // 0.96 + 0.06 = 1.02 steps, across the wrap
        {20, 2, 50},  // 1.2 steps
        {1000, 3, 1},
    };
    int n = 0;
    for (const Pass& p : passes) {
        headless.clock.advanceTicks(p.ms);
        game.runPass();
        ASSERT_EQ(game.updates(), p.updates) << "pass " << n;
        if (p.updates > 0) {
            EXPECT_EQ(game.fps.back(), p.fps) << "pass " << n;
        }
        ++n;
    }
}

TEST_F(GameLoopTest, TheDrawIntervalThinsDrawsAndThreeDrawsEveryTime)
{
    struct Case {
        uint32_t interval;
        std::vector<size_t> drawnAfter;  // of six updates
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6}},
        {1, {2, 4, 6}},
        {2, {3, 6}},
        {3, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        HeadlessGame run;
        writeSettings();
        run.clock.setFrequency(kFrequency);
        CountingGame& game = run.start<CountingGame>();
        game.config->drawInterval = c.interval;
        for (int i = 0; i < 6; ++i) {
            run.clock.advanceCounter(kStep);
            game.runPass();
        }
        EXPECT_EQ(game.updates(), 6u);
        EXPECT_EQ(game.drawnAfterUpdate, c.drawnAfter) << "interval " << c.interval;
    }
}

TEST_F(GameLoopTest, AWaitingMessageTakesThePassBeforeAnyStep)
{
    CountingGame& game = start();
    host::Message other;
    other.type = host::MessageType::Other;
    other.window = &headless.liveWindow();
    headless.windows.messages().post(other);
    headless.windows.messages().post(other);
    advance(kStep);
    game.runPass();
    game.runPass();
    EXPECT_EQ(game.updates(), 0u);
    EXPECT_TRUE(headless.windows.waits().empty()) << "messages are taken without sleeping";
    game.runPass();
    EXPECT_EQ(game.updates(), 1u);
}

TEST_F(GameLoopTest, TheGameStandsStillWhileTheWindowIsMoved)
{
    CountingGame& game = start();
    headless.liveWindow().userMove(300, 200);
    game.runPass();  // the move
    int32_t x = 0;
    int32_t y = 0;
    game.window->getPosition(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);

    headless.windows.clearWaits();
    for (int i = 0; i < 5; ++i) {
        advance(kStep);
        game.runPass();
    }
    EXPECT_EQ(game.updates(), 0u) << "no step while the last message was the move";
    // ... and no spinning either: each pass sleeps up to a step for a message.
    EXPECT_EQ(headless.windows.waits(), std::vector<int64_t>(5, stepWaitMicroseconds(0.0)));

    headless.liveWindow().setFocus(true);  // any other message ends it
    game.runPass();
    game.runPass();
    ASSERT_EQ(game.updates(), 1u) << "one update for the whole wait";
    EXPECT_EQ(game.fps.back(), 12) << "60 / 5 steps";
}

TEST(StepWait, SleepsUntilJustBeforeTheStepIsDueAndNeverPastIt)
{
    const double step = 1e6 / Game::kStepsPerSecond;  // microseconds
    struct Case {
        double accumulator;
        int64_t wait;
    };
    const Case cases[] = {
        {0.0, 16666 - kStepWakeMargin},  // just after a step
        {0.5, 8333 - kStepWakeMargin},
        {0.9, 1666 - kStepWakeMargin},
        {0.96, 666 - kStepWakeMargin},
        {0.97, 0},  // due within the margin: spin
        {0.999, 0},
        {1.0, 0},   // due: no sleep at all
        {1.5, 0},
        {-2.0, 16666 - kStepWakeMargin},  // a clock that stepped back: one step at most
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepWaitMicroseconds(c.accumulator), c.wait) << c.accumulator;
    }
    for (int i = 0; i <= 1000; ++i) {
        const double accumulator = i / 1000.0;
        const int64_t wait = stepWaitMicroseconds(accumulator);
        EXPECT_GE(wait, 0);
        if (wait > 0) {
            EXPECT_LE(static_cast<double>(wait + kStepWakeMargin), (1.0 - accumulator) * step)
                << "too close to the due time at " << accumulator;
        }
    }
}

TEST_F(GameLoopTest, BetweenStepsTheLoopSleepsAndWakesBeforeTheStepIsDue)
{
    // Nanoseconds; a pass costs 20 us of its own, and a sleep takes exactly
    // what was asked.
    constexpr int64_t kSecond = 1'000'000'000;
    constexpr int64_t kStepTime = kSecond / 60;
    constexpr int64_t kPassCost = 20'000;
    CountingGame& game = start();
    headless.clock.setFrequency(kSecond);
    int64_t lastStep = 0;  // when the accumulator last restarted
    int64_t slept = 0;
    headless.windows.onWait = [&](int64_t microseconds) {
        int64_t now = 0;
        headless.clock.performanceCounter(now);
        EXPECT_LE(now + microseconds * 1000, lastStep + kStepTime) << "slept past the due time";
        headless.clock.advanceCounter(microseconds * 1000);
        slept += microseconds * 1000;
    };
    for (size_t updates = 0; updates < 120;) {
        advance(kPassCost);
        const size_t waitsBefore = headless.windows.waits().size();
        game.runPass();
        int64_t now = 0;
        headless.clock.performanceCounter(now);
        if (game.updates() == updates) {
            continue;
        }
        updates = game.updates();
        EXPECT_EQ(headless.windows.waits().size(), waitsBefore) << "a due step is taken without sleeping";
        EXPECT_GE(now - lastStep, kStepTime);
        EXPECT_LE(now - lastStep, kStepTime + kPassCost) << "step " << updates << " came late";
        lastStep = now;
    }
    // Of the two seconds, all but the margin and the passes' own time is sleep.
    EXPECT_GE(slept, 120 * (kStepTime - kStepWakeMargin * 1000 - 2 * kPassCost));
}

TEST_F(GameLoopTest, AFailedDrawIsLoggedSetsTheFlagAndClosesTheWindow)
{
    CountingGame& game = start();
    game.failDraw = true;
    advance(kStep);
    EXPECT_FALSE(game.runPass());
    EXPECT_TRUE(game.errorFlag);
    EXPECT_EQ(HeadlessGame::logLines().back(), kRenderError);
    EXPECT_TRUE(game.runPass()) << "the close has asked the loop to end";

    headless.end();
    ASSERT_EQ(headless.messageBoxes.size(), 1u);
    EXPECT_NE(headless.messageBoxes[0].text.find("Render ERROR!"), std::string::npos);
}

TEST_F(GameLoopTest, PaintDrawsOutsideTheLoopAndAFailureThereOnlyLogs)
{
    CountingGame& game = start();
    headless.liveWindow().expose();
    game.runPass();
    EXPECT_EQ(game.draws(), 1u);
    EXPECT_EQ(game.updates(), 0u);

    game.failDraw = true;
    headless.liveWindow().expose();
    game.runPass();
    EXPECT_EQ(countLogLines(kRenderError), 1u);
    EXPECT_FALSE(game.errorFlag);
    EXPECT_FALSE(game.runPass()) << "the window stays open";
}

TEST_F(GameLoopTest, AfterTheLoopTheWindowStateIsWrittenToTheSettings)
{
    struct Case {
        const char* name;
        bool maximize;
        host::Rect dragTo;  // the user's last placement of the restored window
    };
    const Case cases[] = {
        {"moved and resized", false, {200, 150, 1160, 750}},
        {"maximized after moving", true, {40, 30, 840, 530}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame run;
        writeSettings();
        CountingGame& game = run.start<CountingGame>();
        host::HeadlessWindow& window = run.liveWindow();
        window.userResize(c.dragTo);
        if (c.maximize) {
            game.window->maximize();
        }
        window.closeButton();
        keepARootScene(game);
        game.run();

        ConfigData settings;
        ASSERT_TRUE(settings.load());
        EXPECT_EQ(settings.windowX, c.dragTo.left);
        EXPECT_EQ(settings.windowY, c.dragTo.top);
        EXPECT_EQ(settings.maximized, c.maximize ? 1 : 0);
        if (!c.maximize) {
            EXPECT_EQ(settings.clientWidth, 1066u) << "the drag kept to the 16:9 back buffer";
            EXPECT_EQ(settings.clientHeight, 600u);
        }
        EXPECT_EQ(settings.screenWidth, 1920u) << "the back buffer, fitted to the 1080-line display";
        EXPECT_EQ(settings.screenHeight, 1080u);
        EXPECT_EQ(settings.fullscreen, 0);
        EXPECT_EQ(settings.vsync, 1);
        EXPECT_FALSE(game.errorFlag);
        EXPECT_EQ(window.procedure(), &Game::defaultWindowProcedure) << "the window is handed back";
    }
}

TEST_F(GameLoopTest, ASaveFolderBlockedDuringTheRunFailsTheSettingsWriteWithoutACrash)
{
    CountingGame& game = start();
    std::filesystem::rename("save", "save.moved");
    writeFileBytes("save", "a file where the folder was");
    headless.liveWindow().closeButton();
    keepARootScene(game);
    game.run();
    EXPECT_TRUE(game.errorFlag);
    EXPECT_EQ(HeadlessGame::logLines().back(), L"Write file ERROR! : save/config.dat");

    headless.end();
    ASSERT_EQ(headless.messageBoxes.size(), 1u) << "the log is shown, since it cannot be written";
    EXPECT_NE(headless.messageBoxes[0].text.find("Write file ERROR! : save/config.dat"), std::string::npos);
    EXPECT_EQ(readFileBytes("save"), "a file where the folder was");
}

TEST_F(GameLoopTest, EachUpdatePollsTheLogicalButtonsForTheGameAndItsTimers)
{
    headless.input.addPad();
    CountingGame& game = start();
    namespace key = host::key;
    struct Frame {
        bool z;
        bool padButton4;  // the default pad button of logical button 0
        uint32_t down, pressed, released;
    };
    const Frame frames[] = {
        {false, false, 0, 0, 0},
        {true, false, 1, 1, 0},
        {true, true, 1, 1, 0},   // key and pad combine per kind: the pad's press counts
        {false, true, 1, 0, 1},  // ... and so does the key's release
        {false, false, 0, 0, 1},
        {false, false, 0, 0, 0},
    };
    int n = 0;
    for (const Frame& f : frames) {
        headless.input.setKey(key::Z, f.z);
        headless.input.pad(0).buttons[3] = f.padButton4;
        advance(kStep);
        game.runPass();
        EXPECT_EQ(game.buttonsDown, f.down) << "frame " << n;
        EXPECT_EQ(game.buttonsPressed, f.pressed) << "frame " << n;
        EXPECT_EQ(game.buttonsReleased, f.released) << "frame " << n;
        EXPECT_EQ(ButtonSource::current().isButtonDown(0), f.down != 0) << "frame " << n;
        EXPECT_EQ(ButtonSource::current().isButtonPressed(0), f.pressed != 0) << "frame " << n;
        ++n;
    }
    EXPECT_EQ(game.updates(), std::size(frames));

    headless.input.setKey(key::Digit1, true);
    advance(kStep);
    game.runPass();
    EXPECT_TRUE(game.isKeyPressed(key::Digit1));
    EXPECT_FALSE(game.isButtonDown(LogicalButton::None));

    headless.end();
    EXPECT_FALSE(ButtonSource::current().isButtonDown(0)) << "the game's buttons leave with it";
}

} // namespace
