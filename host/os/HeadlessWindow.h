// A window without a display. Tests play the user and the window manager
// through it: every scripted change posts the messages the SDL backend would.
#pragma once

#include "host/os/Window.h"
#include "host/os/WindowSystem.h"

namespace host {

class HeadlessWindowSystem;

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(HeadlessWindowSystem& system, const WindowDesc& desc, const Rect& desktop);
    ~HeadlessWindow() override;

    void* nativeHandle() const override { return nullptr; }
    void show() override { visible_ = true; }
    bool isVisible() const override { return visible_; }
    void maximize() override;
    void minimize() override;
    void restore() override;
    bool isZoomed() const override { return maximized_; }
    bool isMinimized() const override { return minimized_; }
    bool isFullscreen() const override { return fullscreen_; }
    bool hasFocus() const override { return focused_; }
    Rect rect() const override { return rect_; }

    const WindowDesc& desc() const { return desc_; }

    // The user drags the window (posts Move).
    void userMove(int32_t x, int32_t y);
    // The user drags an edge or corner to this rectangle (posts Move when the
    // origin changed, then Sizing), as SDL reports it: after the fact.
    void userResize(const Rect& rect);
    // Focus moves to or from the window (posts SetFocus or KillFocus).
    void setFocus(bool focused);
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    void expose();      // posts Paint
    void closeButton(); // posts Close

private:
    void applyRect(const Rect& rect) override { rect_ = rect; }

    HeadlessWindowSystem& system_;
    WindowDesc desc_;
    Rect desktop_;
    Rect rect_;
    bool visible_;
    bool focused_;
    bool maximized_ = false;
    bool minimized_ = false;
    bool fullscreen_ = false;
};

} // namespace host
