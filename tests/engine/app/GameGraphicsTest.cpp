// The loop's use of the renderer, on the recording GPU: a frame drawn and
// presented, a device lost for good, the paint outside the loop, and the
// cursor and window size following the swap chain in and out of full screen.
#include "support/CountingGame.h"
#include "support/HeadlessGame.h"
#include "support/LogLines.h"
#include "support/StartupLog.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::GpuCall;

// Compared with the logged text as a whole, so any change to the game's message has to be made
// here too.
const std::wstring kDeviceRemoved =
    L"Device removed ERROR! : DirectX device has been lost. DirectXが何らかの理由で消失しました";

// googletest builds a new fixture for each test, so the clock, the GPU recording and the window
// start fresh every time.
class GameGraphicsTest : public ::testing::Test {
protected:
    template <class G>
    G& start()
    {
        // The settings must be on disk before the game starts, since it takes its window size from
        // them. The full-screen test expects 1280 by 800 to come back.
        saveEarlierSettings(100, 100, 1280, 800);
        G& game = headless.start<G>();
        EXPECT_FALSE(game.errorFlag);
        game.routeWindowToGame();
        return game;
    }
    // Time for one update (the fake counter counts nanoseconds), then one pass.
    bool step(Game& game)
    {
        // The division truncates to 16,666,666 ns, slightly less than a sixtieth of a second. The
        // extra count takes it past one whole step, so the pass runs an update.
        headless.clock.advanceCounter(1'000'000'000 / 60 + 1);
        return game.runPass();
    }

    HeadlessGame headless;
};

TEST_F(GameGraphicsTest, EachFrameClearsSetsTheScreenViewportAndPresents)
{
    QDGame& game = start<QDGame>();
    // Drops the calls recorded during start-up, so the counts below belong to the two frames
    // alone.
    headless.gpu.clearCalls();
    step(game);
    step(game);
    EXPECT_EQ(headless.gpu.count(GpuCall::Present), 2u);
    EXPECT_EQ(headless.gpu.count(GpuCall::ClearRenderTargetView), 2u);
    const host::PipelineState& state = game.graphics->getContext()->state();
    ASSERT_EQ(state.viewportCount, 1u);
    // The viewport follows the back buffer and not the window, whose client area is 1280 by 800
    // here.
    EXPECT_EQ(state.viewports[0].width, 1920.0f) << "the whole back buffer";
    EXPECT_EQ(state.viewports[0].height, 1080.0f);
    EXPECT_EQ(state.viewports[0].maxDepth, 1.0f);
    EXPECT_NE(state.renderTargets[0].get(), nullptr);
    EXPECT_FALSE(game.errorFlag);
}

TEST_F(GameGraphicsTest, ADeviceLostForGoodIsLoggedSetsTheFlagAndClosesTheWindow)
{
    CountingGame& game = start<CountingGame>();
    headless.gpu.clearCalls();
    headless.gpu.setDeviceRemovedReason(host::DXGI_ERROR_DEVICE_REMOVED);
    // The pass that finds the loss still returns false. It only requests the close, and the next
    // pass reports the end of the loop.
    EXPECT_FALSE(step(game));
    EXPECT_EQ(game.updates(), 1u);
    EXPECT_EQ(game.draws(), 0u) << "nothing is drawn on a lost device";
    EXPECT_EQ(headless.gpu.count(GpuCall::Present), 0u);
    EXPECT_TRUE(game.errorFlag);
    EXPECT_EQ(HeadlessGame::logLines().back(), kDeviceRemoved);
    EXPECT_TRUE(game.runPass()) << "the close has asked the loop to end";
}

TEST_F(GameGraphicsTest, PaintOnALostDeviceOnlyLogs)
{
    CountingGame& game = start<CountingGame>();
    // The clock does not move in this test, so no step is due and each draw comes from the paint
    // message alone.
    headless.liveWindow().expose();
    game.runPass();
    EXPECT_EQ(game.draws(), 1u);
    EXPECT_EQ(headless.gpu.count(GpuCall::Present), 1u) << "a good paint presents";

    headless.gpu.setDeviceRemovedReason(host::DXGI_ERROR_DEVICE_REMOVED);
    headless.liveWindow().expose();
    game.runPass();
    EXPECT_EQ(game.draws(), 1u);
    EXPECT_EQ(countLogLines(kDeviceRemoved), 1u);
    // Unlike a loss found in the loop, one found while painting leaves the error flag clear.
    EXPECT_FALSE(game.errorFlag);
}

TEST_F(GameGraphicsTest, TheCursorAndTheWindowFollowTheSwapChainInAndOutOfFullScreen)
{
    QDGame& game = start<QDGame>();
    // The line counts are totals since the start, so a row that repeats the previous state must
    // also repeat its counts.
    struct Pass {
        bool fullscreen;  // the swap chain's state before the pass
        bool cursorShown;
        size_t fullscreenLines;
        size_t windowLines;
    };
    const Pass passes[] = {
        {false, true, 0, 0},
        {true, false, 1, 0},
        {true, false, 1, 0},  // each switch is logged once
        {false, true, 1, 1},
        {false, true, 1, 1},
        {true, false, 2, 1},
    };
    int n = 0;
    for (const Pass& p : passes) {
        // Resized only on the way in. Leaving full screen does not touch the window here, so the
        // 1280 by 800 checked below must be restored by the game.
        if (p.fullscreen && !headless.gpu.fullscreen()) {
            // The full-screen window covers the display.
            headless.liveWindow().setRect({0, 0, 1920, 1080});
        }
        headless.gpu.setFullscreen(p.fullscreen);
        game.runPass();
        EXPECT_EQ(headless.windows.cursorVisible(), p.cursorShown) << "pass " << n;
        EXPECT_EQ(game.graphics->getFullscreenFlag(), p.fullscreen) << "pass " << n;
        EXPECT_EQ(countLogLines(L"Fullscreen mode"), p.fullscreenLines) << "pass " << n;
        EXPECT_EQ(countLogLines(L"Window mode"), p.windowLines) << "pass " << n;
        // Skips the first pass, where no return from full screen has happened yet.
        if (!p.fullscreen && p.windowLines > 0) {
            EXPECT_EQ(headless.liveWindow().rect().width(), 1280) << "the client size comes back";
            EXPECT_EQ(headless.liveWindow().rect().height(), 800);
        }
        ++n;
    }
}

TEST_F(GameGraphicsTest, AFailedFullScreenSwitchStoresNothing)
{
    QDGame& game = start<QDGame>();
    // The failure applies to one call only, so the second attempt goes through. The flag must
    // follow the call's result, not the request.
    headless.gpu.failCall(GpuCall::SetFullscreenState);
    EXPECT_TRUE(host::failed(game.setFullscreen(true)));
    EXPECT_FALSE(game.graphics->getFullscreenFlag());
    EXPECT_EQ(game.setFullscreen(true), host::S_OK);
    EXPECT_TRUE(game.graphics->getFullscreenFlag());
}

} // namespace
