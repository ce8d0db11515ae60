/*
 * Wraps one SDL window and ties it both ways: the object holds the SDL window, and the SDL
 * window's data slot holds the object, which is how fromId() finds the target of an event.
 * handleEvent() then either reports a geometry change to the base class or posts a message to the
 * queue. State queries ask SDL anew on each call, so no copy here can go stale.
 */
#include "host/os/SdlWindow.h"

#include <SDL.h>

namespace host {

namespace {

constexpr const char* kDataKey = "host.window";

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(MessageQueue& queue, const WindowDesc& desc)
{
    // The GL backend makes its context on this window and renders into its
    // own framebuffer object, so the default framebuffer needs no depth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    flags |= desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // SDL reads the GL attributes while it creates the window, so they have to be set before this
    // call.
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, desc.clientWidth,
                                          desc.clientHeight, flags);
    if (window == nullptr) {
        return nullptr;
    }
    // SDL rejects a minimum of 0, so a height of 1 stands for no real limit.
    SDL_SetWindowMinimumSize(window, kMinimumTrackWidth, 1);
    std::unique_ptr<SdlWindow> result(new SdlWindow(queue, window));
    // The object lives on the heap, so this address stays good when the unique_ptr is moved to the
    // caller.
    SDL_SetWindowData(window, kDataKey, result.get());
    result->recordGeometry(result->rect());
    return result;
}

SdlWindow::SdlWindow(MessageQueue& queue, SDL_Window* window) : Window(queue), window_(window) {}

SdlWindow::~SdlWindow()
{
    // Unhooked first, so fromId() cannot return this object while its SDL window is being torn
    // down.
    SDL_SetWindowData(window_, kDataKey, nullptr);
    SDL_DestroyWindow(window_);
}

SdlWindow* SdlWindow::fromId(uint32_t windowId)
{
    // An event may outlast its window in SDL's queue; the id then finds nothing and the result is
    // null.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? static_cast<SdlWindow*>(SDL_GetWindowData(window, kDataKey)) : nullptr;
}

void* SdlWindow::nativeHandle() const
{
    return window_;
}

uint32_t SdlWindow::flags() const
{
    return SDL_GetWindowFlags(window_);
}

void SdlWindow::show()
{
    SDL_ShowWindow(window_);
}

bool SdlWindow::isVisible() const
{
    return (flags() & SDL_WINDOW_SHOWN) != 0 && (flags() & SDL_WINDOW_HIDDEN) == 0;
}

void SdlWindow::maximize()
{
    SDL_MaximizeWindow(window_);
}

void SdlWindow::minimize()
{
    SDL_MinimizeWindow(window_);
}

void SdlWindow::restore()
{
    SDL_RestoreWindow(window_);
}

bool SdlWindow::isZoomed() const
{
    return (flags() & SDL_WINDOW_MAXIMIZED) != 0;
}

bool SdlWindow::isMinimized() const
{
    return (flags() & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::isFullscreen() const
{
    return (flags() & SDL_WINDOW_FULLSCREEN) != 0;  // also set for desktop full screen
}

bool SdlWindow::hasFocus() const
{
    return (flags() & SDL_WINDOW_INPUT_FOCUS) != 0;
}

Rect SdlWindow::rect() const
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // Right and bottom lie just past the window: position (100, 50) with size 640x480 gives {100,
    // 50, 740, 530}.
    return {x, y, x + w, y + h};
}

void SdlWindow::applyRect(const Rect& target)
{
    // Only what differs is asked of SDL: going from {100, 50, 740, 530} to {100, 50, 900, 650}
    // sets the size to 800x600 and sends no position request.
    const Rect now = rect();
    if (now.left != target.left || now.top != target.top) {
        SDL_SetWindowPosition(window_, target.left, target.top);
    }
    if (now.width() != target.width() || now.height() != target.height()) {
        SDL_SetWindowSize(window_, target.width(), target.height());
    }
}

void SdlWindow::handleEvent(const SDL_WindowEvent& event, bool followsMove)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        systemMoved(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_RESIZED:  // sent only for changes made outside the program
        // The event carries only the new size; followsMove adds whether the origin shifted in the
        // same change, as it does when the left or top edge is dragged.
        systemResized(event.data1, event.data2, followsMove);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // queued ahead of the RESIZED of the same change
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MINIMIZED:
        // SIZE_CHANGED also comes for sizes the program set itself, with no RESIZED after it, so
        // they are recorded here. The rect is read back whole because these events do not carry a
        // full one.
        recordPlacement(rect());
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        systemMaximized();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        post(MessageType::Paint);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        post(MessageType::Close);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        post(MessageType::SetFocus);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        post(MessageType::KillFocus);
        break;
    default:
        // Nothing is posted for other events; SdlWindowSystem::pumpEvents() notices that and
        // queues an Other message instead.
        break;
    }
}

} // namespace host
