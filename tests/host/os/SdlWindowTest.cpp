// The SDL backend on a real (usually virtual) X display. Skipped without one.
#include "host/os/SdlWindowSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros (None, Bool, ...) would clash with the names above.
#include <SDL_syswm.h>
#undef None

namespace {

using host::Message;
using host::MessageType;
using host::Rect;

// Starts SDL video anew for the tests below and gives them a way to open windows and gather
// messages. A skip in SetUp keeps the test body from running. The windows are locals of the test
// bodies, so they are destroyed before the window system they came from.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!system.startVideo()) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
    }

    // The rectangle describes the client area: {100, 100, 420, 300} asks for 320 x 200 at (100,
    // 100).
    std::unique_ptr<host::Window> open(bool visible, const Rect& rect)
    {
        host::WindowDesc desc;
        desc.visible = visible;
        desc.x = rect.left;
        desc.y = rect.top;
        desc.clientWidth = rect.width();
        desc.clientHeight = rect.height();
        return system.createWindow(desc);
    }

    // Messages arriving within `ms`, stopping early at one of type `until`.
    std::vector<Message> collect(uint32_t ms, MessageType until = MessageType::None)
    {
        std::vector<Message> all;
        const uint32_t end = SDL_GetTicks() + ms;
        // The body runs at least once, so collect(0) still empties what is queued at that moment.
        do {
            Message m;
            while (system.messages().peek(m)) {
                all.push_back(m);
                // The message looked for is the last one in the result, and later ones stay queued
                // for the next call.
                if (m.type == until) {
                    return all;
                }
            }
            SDL_Delay(2);
        } while (SDL_GetTicks() < end);
        return all;
    }

    host::SdlWindowSystem system;
};

TEST_F(SdlWindowTest, AHiddenOpenGlWindowWithTheRequestedClientArea)
{
    std::unique_ptr<host::Window> window = open(false, {30, 40, 30 + 320, 40 + 200});
    ASSERT_NE(window, nullptr);
    auto* sdl = static_cast<SDL_Window*>(window->nativeHandle());
    ASSERT_NE(sdl, nullptr);
    // The state is read from SDL itself, so a wrapper that merely remembered the request would not
    // pass.
    const uint32_t flags = SDL_GetWindowFlags(sdl);
    EXPECT_NE(flags & SDL_WINDOW_OPENGL, 0u);
    EXPECT_NE(flags & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->rect().width(), 320);
    EXPECT_EQ(window->rect().height(), 200);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(sdl)), "QUARNDELVE");

    // The GL backend's context: 3.3 core on this window.
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    int major = 0, minor = 0, profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    // SDL_GL_CreateContext made the context current, so these are the values of the context
    // obtained: 3 * 10 + 3 = 33.
    EXPECT_EQ(major * 10 + minor, 33);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // A desktop GL_VERSION string begins with the major version, so comparing its first character
    // is enough to accept 3.x and 4.x.
    EXPECT_GE(version[0], '3') << version;
    SDL_GL_DeleteContext(context);

    window->setClientSize(400, 250);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 250);
    // The window is neither maximized nor fullscreen, so a new client size also becomes the size
    // to restore to.
    EXPECT_EQ(window->restoredRect().width(), 400);
    EXPECT_EQ(window->restoredRect().height(), 250);
}

// One SDL event and the message type and parameter it should turn into.
struct EventCase {
    const char* name;
    SDL_Event event;
    MessageType type;
    uint32_t param;
};

SDL_Event windowEvent(SDL_Window* window, uint8_t kind)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The window ID is what links an SDL event to a window; the test later expects the matching
    // host::Window in the message.
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = kind;
    return e;
}

// Only the scancode tells one key from another here, as the key symbol and modifiers stay 0. The
// Alt cases therefore depend on the backend reading the scancode.
SDL_Event keyDown(SDL_Window* window, SDL_Scancode scancode)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    return e;
}

TEST_F(SdlWindowTest, SdlEventsBecomeTheGameMessages)
{
    std::unique_ptr<host::Window> window = open(false, {0, 0, 160, 100});
    ASSERT_NE(window, nullptr);
    auto* sdl = static_cast<SDL_Window*>(window->nativeHandle());
    // Opening the window queues messages of its own. They are taken out first so that the peek in
    // the loop meets the pushed event.
    collect(100);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    const EventCase cases[] = {
        {"close button", windowEvent(sdl, SDL_WINDOWEVENT_CLOSE), MessageType::Close, 0},
        {"exposed", windowEvent(sdl, SDL_WINDOWEVENT_EXPOSED), MessageType::Paint, 0},
        {"focus gained", windowEvent(sdl, SDL_WINDOWEVENT_FOCUS_GAINED), MessageType::SetFocus, 0},
        {"focus lost", windowEvent(sdl, SDL_WINDOWEVENT_FOCUS_LOST), MessageType::KillFocus, 0},
        {"left Alt", keyDown(sdl, SDL_SCANCODE_LALT), MessageType::SysKeyDown, host::kSysKeyAlt},
        {"right Alt", keyDown(sdl, SDL_SCANCODE_RALT), MessageType::SysKeyDown, host::kSysKeyAlt},
        {"a key", keyDown(sdl, SDL_SCANCODE_A), MessageType::Other, 0},
        {"quit", quit, MessageType::Close, 0},
        {"anything else", user, MessageType::Other, 0},
    };
    // A copy, because SDL_PushEvent wants a pointer to a non-const event.
    for (EventCase c : cases) {
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on failure.
        ASSERT_EQ(SDL_PushEvent(&c.event), 1) << c.name;
        Message m;
        ASSERT_TRUE(system.messages().peek(m)) << c.name;
        EXPECT_EQ(m.type, c.type) << c.name;
        EXPECT_EQ(m.param, c.param) << c.name;
        // The user event names no window and is left out. The plain key is also of type Other but
        // does carry a window ID, hence the second condition. The quit event has no window ID
        // either, yet its Close message must name the window.
        if (c.type != MessageType::Other || c.event.type == SDL_KEYDOWN) {
            EXPECT_EQ(m.window, window.get()) << c.name;
        }
        // Leftovers would be taken for the next case's result.
        collect(0);
    }
}

using MoveResizeFn = int (*)(void*, unsigned long, int, int, unsigned int, unsigned int);
using FlushFn = int (*)(void*);

// 16:10, as a back buffer of 1920 x 1200 would ask.
intptr_t keepSixteenTen(host::Window*, Message& message)
{
    if (message.type == MessageType::Sizing) {
        // The top edge stays and the bottom follows the width, in whole pixels: a width of 360
        // gives a height of 360 * 10 / 16 = 225.
        message.rect.bottom = message.rect.top + message.rect.width() * 10 / 16;
    }
    return 0;
}

TEST_F(SdlWindowTest, AnEventEndsTheWaitForMessagesEarly)
{
    auto window = open(false, {0, 0, 64, 64});
    ASSERT_NE(window, nullptr);
    collect(100);  // what opening the window sent
    // An event from another thread, as the system's would come: the wait for
    // up to 20 s ends with it and the next peek takes it.
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    const auto start = std::chrono::steady_clock::now();
    // The argument is in microseconds, so this is 20 s.
    system.messages().waitForMessage(20'000'000);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Joined before any check, since destroying a thread that is still joinable ends the program.
    sender.join();
    // Far above the 50 ms delay and far below the full wait, so a slow machine doesn't fail the
    // test and a missed wake-up does.
    EXPECT_LT(waited, std::chrono::seconds(10));
    Message m;
    EXPECT_TRUE(system.messages().peek(m));
}

TEST_F(SdlWindowTest, AnOutsideResizeOfTheLeftEdgeIsSizedByTheProcedure)
{
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        GTEST_SKIP() << "needs X11 to resize from outside";
    }
    std::unique_ptr<host::Window> window = open(true, {100, 100, 420, 300});
    ASSERT_NE(window, nullptr);
    window->setProcedure(keepSixteenTen);
    // Lets the messages from showing and placing the window pass before the outside resize.
    collect(300);

    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller has filled in the SDL version it was built with.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window->nativeHandle()), &info));
    // Loading Xlib at run time spares the test program from linking to it; the function types
    // above stand in for its prototypes.
    void* x11 = SDL_LoadObject("libX11.so.6");
    ASSERT_NE(x11, nullptr);
    auto moveResize = reinterpret_cast<MoveResizeFn>(SDL_LoadFunction(x11, "XMoveResizeWindow"));
    auto flush = reinterpret_cast<FlushFn>(SDL_LoadFunction(x11, "XFlush"));
    ASSERT_TRUE(moveResize && flush);

    // What a window manager does when the user drags the left edge 40 px out.
    const Rect before = window->rect();
    // Moving left by 40 while growing by 40 keeps the right edge at its place, and that is how a
    // drag of the left edge is recognized.
    moveResize(info.info.x11.display, info.info.x11.window, before.left - 40, before.top,
               static_cast<unsigned>(before.width() + 40), static_cast<unsigned>(before.height()));
    // Xlib buffers requests, so without a flush this one might not reach the server while the test
    // waits.
    flush(info.info.x11.display);
    std::vector<Message> messages = collect(2000, MessageType::Sizing);
    ASSERT_FALSE(messages.empty());
    // Collecting stops at a Sizing message, so it is the last one. After a timeout the last
    // message is something else and the type check fails.
    Message sizing = messages.back();
    ASSERT_EQ(sizing.type, MessageType::Sizing);
    EXPECT_EQ(sizing.param, static_cast<uint32_t>(host::SizingEdge::Left));
    EXPECT_EQ(sizing.rect.width(), before.width() + 40);
    // Until now the message held the uncorrected size. Dispatching runs keepSixteenTen and applies
    // its rectangle: 360 wide and 225 high.
    system.messages().dispatch(sizing);
    EXPECT_EQ(window->rect().width(), 360);
    EXPECT_EQ(window->rect().height(), 225);
    for (const Message& m : collect(300)) {
        EXPECT_NE(m.type, MessageType::Sizing) << "our own correction is not a user resize";
    }
    // Left is 100 - 40 = 60 and bottom is 100 + 225 = 325; the top and right edges have not moved.
    EXPECT_EQ(window->restoredRect(), (Rect{60, 100, 420, 325}));
    SDL_UnloadObject(x11);
}

} // namespace
