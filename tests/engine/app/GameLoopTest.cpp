// The fixed-step main loop on a fake clock and the headless message queue:
// the step accumulator, the frame rate, no catch-up, draw thinning, the
// stand-still while the window moves, draw failures, the settings written
// after the loop, and the logical buttons each update polls.
#include "support/CountingGame.h"
#include "support/HeadlessGame.h"
#include "support/LogLines.h"
#include "support/StartupLog.h"

#include "engine/app/ConfigData.h"
#include "engine/input/ButtonSource.h"
#include "engine/input/LogicalButtons.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"
#include "host/input/KeyCode.h"

#include <gtest/gtest.h>

#include <filesystem>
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

    for (int i = 0; i < 5; ++i) {
        advance(kStep);
        game.runPass();
    }
    EXPECT_EQ(game.updates(), 0u) << "no step while the last message was the move";

    headless.liveWindow().setFocus(true);  // any other message ends it
    game.runPass();
    game.runPass();
    ASSERT_EQ(game.updates(), 1u) << "one update for the whole wait";
    EXPECT_EQ(game.fps.back(), 12) << "60 / 5 steps";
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
