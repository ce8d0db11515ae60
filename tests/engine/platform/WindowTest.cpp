/*
 * Checks the Window singleton on a headless window system, with no real desktop. Settings are
 * stored in Window first and used when create makes the host window; later changes flow both ways,
 * through calls on Window and through messages from simulated user moves and drags. Those messages
 * wait in the system's queue until pumpAll dispatches them to the installed window procedure. The
 * stored position and size are therefore read only after pumping.
 */
#include "engine/platform/Window.h"

#include "host/os/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

namespace {

using host::Message;
using host::MessageType;
using host::Rect;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system is installed before the Window instance exists and removed after it is
        // destroyed, so the instance never outlives it.
        host::WindowSystem::install(&system);
        // A false result means success here: the instance is fetched and used right after.
        ASSERT_FALSE(Window::createInstance());
        window = Window::getInstance();
        window->setClassName(L"QUARNDELVE");
        window->setTitle(L"QUARNDELVE ウィンドウ");
        window->setStyle(Window::kStyleVisible | Window::kStyleOverlappedWindow);
        window->setPosition(120, 80);
        window->setClientSize(800, 500);
    }
    void TearDown() override
    {
        Window::destroyInstance();
        host::WindowSystem::install(nullptr);
    }
    // Valid only once a test has created a window, since the last window is dereferenced.
    host::HeadlessWindow& live() { return *system.lastWindow(); }
    void pumpAll()
    {
        Message m;
        while (system.messages().peek(m)) {
            system.messages().dispatch(m);
        }
    }

    host::HeadlessWindowSystem system;
    Window* window = nullptr;
};

// What the game's window procedure does with moves and drags; the rest goes
// to the default procedure.
intptr_t gameLikeProcedure(host::Window* handle, Message& message)
{
    // The procedure receives only the host handle, so it reaches the game's Window through the
    // singleton.
    Window* w = Window::getInstance();
    if (message.type == MessageType::Move) {
        w->updatePosition();
    } else if (message.type == MessageType::Sizing) {
        // The parameter carries the dragged edge, and the rectangle is corrected inside the
        // message itself. This comes before the two updates so that the stored position and size
        // match the corrected window.
        w->keepAspectWhileSizing(static_cast<host::SizingEdge>(message.param), message.rect, 1920, 1200);
        w->updatePosition();
        w->updateClientSize();
    }
    // Moves and drags go on to the default procedure too, after the handling above.
    return host::defaultWindowProcedure(handle, message);
}

TEST_F(WindowTest, CreateMakesTheClientAreaOnceFromTheSettings)
{
    host::Window* handle = window->create();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(window->getHandle(), handle);
    EXPECT_EQ(live().desc().title, "QUARNDELVE ウィンドウ");
    EXPECT_EQ(live().desc().className, "QUARNDELVE");
    EXPECT_TRUE(handle->isVisible());
    // The headless frame is 0 x 0, so the window rectangle is the position plus the client size:
    // 120 + 800 = 920 and 80 + 500 = 580.
    EXPECT_EQ(handle->rect(), (Rect{120, 80, 920, 580}));
    EXPECT_EQ(window->getClientRect(), (Rect{0, 0, 800, 500}));
    EXPECT_EQ(window->create(), handle) << "a second create returns the same window";

    // Started at -1 so that a written 0 can be told from no write at all.
    int32_t fw = -1, fh = -1;
    window->getFrameSize(&fw, &fh, 1920, 1200);
    EXPECT_EQ(fw, 0);
    EXPECT_EQ(fh, 0);
    int32_t untouched = -1;
    window->getFrameSize(&untouched, nullptr, 1920, 1200);
    EXPECT_EQ(untouched, -1) << "nothing is written when an output is missing";
}

TEST_F(WindowTest, WithoutTheVisibleStyleTheWindowIsHidden)
{
    window->setStyle(Window::kStyleOverlappedWindow);
    ASSERT_NE(window->create(), nullptr);
    EXPECT_FALSE(live().isVisible());
}

TEST_F(WindowTest, NoWindowGivesNull)
{
    // Creation is made to fail, and every later call has to manage with a null handle.
    system.setWindowCreationFails(true);
    EXPECT_EQ(window->create(), nullptr);
    EXPECT_EQ(window->getClientRect(), Rect{});
    window->close();  // safe without a window
    EXPECT_EQ(window->sendMessage(MessageType::Paint), 0);
}

TEST_F(WindowTest, AMaximizedWindowKeepsItsRestoredPosition)
{
    window->setWindowProcedure(gameLikeProcedure);
    ASSERT_NE(window->create(), nullptr);
    live().userMove(300, 200);
    pumpAll();
    window->maximize();
    EXPECT_TRUE(window->isZoomed());
    // A maximized window reports a move to the origin. Storing it would lose 300, 200, the place
    // to return to, so neither the message nor the direct updatePosition below may change the
    // stored values.
    live().userMove(0, 0);
    pumpAll();
    window->updatePosition();
    int32_t x = 0, y = 0;
    window->getPosition(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
}

TEST_F(WindowTest, DraggingAnEdgeStoresTheCorrectedClientSize)
{
    window->setWindowProcedure(gameLikeProcedure);
    ASSERT_NE(window->create(), nullptr);
    // Drag the left edge 160 px out: 960 wide, so 600 high at 16:10.
    live().userResize({-40, 80, 920, 580});
    pumpAll();
    int32_t w = 0, h = 0;
    window->getClientSize(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 600);
    // The left edge was dragged, so the top stays at 80 and the bottom moves to 80 + 600 = 680.
    EXPECT_EQ(live().rect(), (Rect{-40, 80, 920, 680}));
    int32_t x = 0, y = 0;
    window->getPosition(x, y);
    EXPECT_EQ(x, -40);
    EXPECT_EQ(y, 80);
}

TEST_F(WindowTest, ClientSizeIsStoredUntilApplied)
{
    ASSERT_NE(window->create(), nullptr);
    window->setClientSize(1280, 800);
    EXPECT_EQ(live().rect().width(), 800) << "setClientSize alone only stores";
    window->applyClientSize();
    // Only the size changes: the corner stays at 120, 80, so right is 120 + 1280 and bottom 80 +
    // 800.
    EXPECT_EQ(live().rect(), (Rect{120, 80, 1400, 880}));
}

// Kept outside the fixture because the window procedure is a plain function and has no access to
// the test object. It has to be cleared before each use.
std::vector<MessageType> received;

intptr_t recording(host::Window*, Message& message)
{
    received.push_back(message.type);
    // A reply other than 0 shows that the answer came from this procedure, as sendMessage gives 0
    // when there is no window.
    return 1;
}

TEST_F(WindowTest, TheProcedureCanBeExchangedAndCloseIsQueued)
{
    ASSERT_NE(window->create(), nullptr);
    EXPECT_EQ(window->getWindowProcedure(), nullptr);
    received.clear();
    // Replaces the procedure of a window that already exists, so the messages below reach the new
    // one.
    window->setWindowLong(recording);
    // sendMessage calls the procedure at once and returns its answer, without pumping the queue.
    EXPECT_EQ(window->sendMessage(MessageType::Paint), 1);
    EXPECT_EQ(received, std::vector<MessageType>{MessageType::Paint});
    window->close();
    EXPECT_EQ(received.size(), 1u) << "a close waits in the queue";
    pumpAll();
    EXPECT_EQ(received, (std::vector<MessageType>{MessageType::Paint, MessageType::Close}));
}

} // namespace
