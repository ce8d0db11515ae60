#include "host/os/SdlWindowSystem.h"

#include "host/os/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace host {

namespace {

// SDL video, once started, stays up with its GL library loaded until the
// process ends. Windows come and go (each destroyed window gives back its
// display mode), but the X11 and GL driver libraries are never unloaded
// mid-run: that keeps GL entry points valid across windows and keeps the
// leaks of those libraries attributable to them at exit.
bool startProcessVideo()
{
    static const bool started = [] {
        // Our own SIGINT and SIGTERM handling closes the window (CloseSignals).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, "QUARNDELVE");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        SDL_GL_LoadLibrary(nullptr);  // without GL the windows fail to open instead
        // The game swallows the screen saver's request to start; SDL's way of
        // saying the same is to keep it off while the program runs.
        SDL_DisableScreenSaver();
        return true;
    }();
    return started;
}

} // namespace

SdlWindowSystem::SdlWindowSystem() : WindowSystem(this) {}

SdlWindowSystem::~SdlWindowSystem() = default;

bool SdlWindowSystem::startVideo()
{
    videoStarted_ = startProcessVideo();
    return videoStarted_;
}

std::unique_ptr<Window> SdlWindowSystem::createWindow(const WindowDesc& desc)
{
    if (!startVideo()) {
        return nullptr;
    }
    return SdlWindow::create(messages(), desc);
}

void SdlWindowSystem::disableInputMethod()
{
    if (startVideo()) {
        SDL_StopTextInput();
    }
}

void SdlWindowSystem::applyCursor(bool shown)
{
    if (videoStarted_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindowSystem::pumpEvents(MessageQueue& queue)
{
    if (!videoStarted_) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const size_t before = queue.pendingCount();
        translate(event);
        // Every event is a message, as every input is on the desktop the game
        // was made for; it is what ends the stand-still after a move.
        if (queue.pendingCount() == before) {
            Message other;
            other.type = MessageType::Other;
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                other.window = SdlWindow::fromId(event.type == SDL_WINDOWEVENT ? event.window.windowID
                                                                                : event.key.windowID);
            }
            queue.post(other);
        }
    }
}

void SdlWindowSystem::waitForEvents(int64_t microseconds)
{
    // SDL waits in whole milliseconds; a shorter wait is a plain sleep, which
    // the system times more finely.
    if (videoStarted_ && microseconds >= 1000) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<int64_t>(microseconds / 1000, INT32_MAX)));
        // The wait leaves SDL's end-of-poll marker ahead of what woke it,
        // which would make the next pump stop before that event.
        SDL_FlushEvent(SDL_POLLSENTINEL);
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
}

void SdlWindowSystem::translate(const SDL_Event& event)
{
    // SDL reports one outside resize as MOVED (when the origin changed),
    // SIZE_CHANGED, RESIZED: the RESIZED follows the move across the
    // SIZE_CHANGED.
    SdlWindow* movedBefore = movedLast_;
    const bool sizeChanged = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    if (!sizeChanged) {
        movedLast_ = nullptr;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (SdlWindow* window = SdlWindow::fromId(event.window.windowID)) {
            window->handleEvent(event.window, movedBefore == window);
            if (event.window.event == SDL_WINDOWEVENT_MOVED) {
                movedLast_ = window;
            }
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_LALT || event.key.keysym.scancode == SDL_SCANCODE_RALT) {
            Message alt;
            alt.type = MessageType::SysKeyDown;
            alt.window = SdlWindow::fromId(event.key.windowID);
            alt.param = kSysKeyAlt;
            messages().post(alt);
        }
        break;
    case SDL_QUIT:
        messages().postClose(messages().mainWindow());
        break;
    default:
        break;
    }
}

} // namespace host
