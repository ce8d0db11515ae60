#include "host/os/SdlWindowSystem.h"

#include "host/os/SdlWindow.h"

#include <SDL.h>

namespace host {

SdlWindowSystem::SdlWindowSystem() : WindowSystem(this) {}

SdlWindowSystem::~SdlWindowSystem()
{
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindowSystem::startVideo()
{
    if (videoStarted_) {
        return true;
    }
    // Our own SIGINT and SIGTERM handling closes the window (CloseSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "QUARNDELVE");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // The game swallows the screen saver's request to start; SDL's way of
    // saying the same is to keep it off while the program runs.
    SDL_DisableScreenSaver();
    videoStarted_ = true;
    return true;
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
