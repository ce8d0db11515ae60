// The game's message table, through the headless window's queue: closing,
// the swallowed Alt key and system commands, and the aspect rule per dragged
// edge while the user resizes the window.
#include "support/HeadlessGame.h"
#include "support/StartupLog.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

namespace {

using host::Message;
using host::MessageType;
using host::Rect;
using host::SizingEdge;
using host::SystemCommand;

// Starts the game on a display of known shape, so that the expected rectangles can be worked out
// by hand. A fatal failure in SetUp() keeps the test body from running, so the tests may use
// `game` unchecked.
class GameWindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A back buffer of 1920 x 1200: an aspect of 16:10.
        headless.gpu.setDesktop({0, 0, 1920, 1200});
        // 800 x 500 is already 16:10, so the window starts in the aspect that the drags are
        // corrected to.
        saveEarlierSettings(100, 100, 800, 500);
        game = &headless.start();
        ASSERT_FALSE(game->errorFlag);
        game->routeWindowToGame();
    }
    host::HeadlessWindow& window() { return headless.liveWindow(); }
    // Dispatches everything waiting; true when one of them was the quit.
    bool dispatchAll()
    {
        // The flag is kept across the loop and messages behind a quit are still dispatched, so the
        // queue is empty afterwards and nothing leaks into the next case.
        bool quit = false;
        Message m;
        while (headless.windows.messages().peek(m)) {
            quit = quit || m.type == MessageType::Quit;
            headless.windows.messages().dispatch(m);
        }
        return quit;
    }
    // Hands the message to the window directly and returns its result. What the handler posts in
    // response, such as a quit, waits in the queue for dispatchAll().
    intptr_t send(MessageType type, uint32_t param)
    {
        return game->window->sendMessage(type, param);
    }

    HeadlessGame headless;
    QDGame* game = nullptr;
};

TEST_F(GameWindowProcedureTest, CloseAndDestroyEndTheLoopButLeaveTheWindow)
{
    // Both messages go to the same window. dispatchAll() drains the first quit, so the second pass
    // succeeds only if Destroy posts one of its own.
    for (MessageType type : {MessageType::Close, MessageType::Destroy}) {
        EXPECT_EQ(send(type, 0), 0);
        EXPECT_TRUE(dispatchAll()) << static_cast<int>(type);
        EXPECT_NE(headless.windows.lastWindow(), nullptr);
    }
}

// Each command returns 0, swallowed or not, so the result alone proves little. The Maximize row
// shows that a command outside the swallowed set takes effect, and Restore must follow it, as its
// false means something only on a maximized window.
TEST_F(GameWindowProcedureTest, AltAndTheKeyMenuScreenSaverAndPowerCommandsAreSwallowed)
{
    struct Case {
        MessageType type;
        uint32_t param;
        bool maximizedAfter;
    };
    const Case cases[] = {
        {MessageType::SysKeyDown, host::kSysKeyAlt, false},
        {MessageType::SysCommand, static_cast<uint32_t>(SystemCommand::KeyMenu), false},
        {MessageType::SysCommand, static_cast<uint32_t>(SystemCommand::ScreenSave), false},
        {MessageType::SysCommand, static_cast<uint32_t>(SystemCommand::MonitorPower), false},
        // Not swallowed: these reach the default handling.
        {MessageType::SysCommand, static_cast<uint32_t>(SystemCommand::Maximize), true},
        {MessageType::SysCommand, static_cast<uint32_t>(SystemCommand::Restore), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(c.type, c.param), 0);
        EXPECT_EQ(window().isZoomed(), c.maximizedAfter) << "command " << c.param;
        EXPECT_FALSE(dispatchAll()) << "nothing asks the loop to end";
    }
}

// The dragged edge decides which side follows. Right edge: 900 wide gives 900 * 10 / 16 = 562.5,
// cut to 562, so the bottom is 662. Bottom edge: 600 high gives 960 wide, so the right is 1060. At
// a corner the shape decides: 900 x 700 is narrower than 1.6 and widens to 1120, while 1000 x 600
// is wider and grows to 625 high.
TEST_F(GameWindowProcedureTest, DraggingAnEdgeKeepsTheClientAreaInTheDisplayAspect)
{
    // The window starts at (100, 100), 800 x 500.
    struct Case {
        const char* name;
        Rect dragged;
        Rect corrected;
    };
    const Case cases[] = {
        {"right edge: the height follows", {100, 100, 1000, 600}, {100, 100, 1000, 662}},
        {"left edge", {0, 100, 900, 600}, {0, 100, 900, 662}},
        {"bottom edge: the width follows", {100, 100, 900, 700}, {100, 100, 1060, 700}},
        {"top edge", {100, 0, 900, 600}, {100, 0, 1060, 600}},
        {"top edge below the narrowest width", {100, 550, 900, 600}, {100, 515, 900, 600}},
        {"bottom-right corner, narrower than the aspect: the width follows", {100, 100, 1000, 800},
         {100, 100, 1220, 800}},
        {"top-left corner, narrower than the aspect", {0, 0, 900, 600}, {-60, 0, 900, 600}},
        {"top-left corner, wider than the aspect: the height follows", {-100, 0, 900, 600}, {-100, -25, 900, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins from the same rectangle, and the two updates bring the remembered
        // position and size back to it, so the last check can't pass on values from the case
        // before.
        window().setRect({100, 100, 900, 600});
        game->window->updatePosition();
        game->window->updateClientSize();
        window().userResize(c.dragged);
        dispatchAll();
        EXPECT_EQ(window().rect(), c.corrected);
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        game->window->getPosition(x, y);
        game->window->getClientSize(width, height);
        EXPECT_EQ((Rect{x, y, x + width, y + height}), c.corrected) << "the window remembers the corrected size";
    }
}

// The aspect is taken from the back buffer at the time of the drag, not from the one at start-up.
// After the change to 1024 x 768, 900 wide gives 900 * 3 / 4 = 675 high, and 100 + 675 = 775.
TEST_F(GameWindowProcedureTest, TheAspectFollowsTheBackBuffer)
{
    game->graphics->setResolution(1024, 768);
    window().userResize({100, 100, 1000, 600});  // right edge, 900 wide
    dispatchAll();
    EXPECT_EQ(window().rect(), (Rect{100, 100, 1000, 775})) << "4:3";
}

} // namespace
