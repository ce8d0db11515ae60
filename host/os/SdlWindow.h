// A window of the SDL backend: an OpenGL-capable SDL window whose client area
// is the whole window (SDL leaves the frame to the window manager).
#pragma once

#include "host/os/Window.h"
#include "host/os/WindowSystem.h"

#include <memory>

struct SDL_Window;
struct SDL_WindowEvent;

namespace host {

class SdlWindow final : public Window {
public:
    // SDL video must be initialised. Null when SDL cannot make the window.
    static std::unique_ptr<SdlWindow> create(MessageQueue& queue, const WindowDesc& desc);
    ~SdlWindow() override;

    // The SdlWindow behind an SDL window id; null when it is not one of ours.
    static SdlWindow* fromId(uint32_t windowId);

    void* nativeHandle() const override;
    void show() override;
    bool isVisible() const override;
    void maximize() override;
    void minimize() override;
    void restore() override;
    bool isZoomed() const override;
    bool isMinimized() const override;
    bool isFullscreen() const override;
    bool hasFocus() const override;
    Rect rect() const override;

    // One SDL window event; `followsMove`: the event before it was this
    // window's SDL_WINDOWEVENT_MOVED.
    void handleEvent(const SDL_WindowEvent& event, bool followsMove);

private:
    SdlWindow(MessageQueue& queue, SDL_Window* window);
    void applyRect(const Rect& rect) override;
    uint32_t flags() const;

    SDL_Window* window_;
};

} // namespace host
