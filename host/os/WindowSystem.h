// The desktop the game runs on: creates windows, owns the message queue and
// keeps the cursor's display count. SdlWindowSystem is the real one,
// HeadlessWindowSystem the scripted one tests install.
#pragma once

#include "host/os/MessageQueue.h"
#include "host/os/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

struct WindowDesc {
    std::string className = "QUARNDELVE";  // the X11 class of the SDL window
    std::string title = "QUARNDELVE";      // UTF-8
    int32_t x = 0;
    int32_t y = 0;
    int32_t clientWidth = 640;
    int32_t clientHeight = 480;
    bool visible = true;
};

class WindowSystem {
public:
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;
    virtual ~WindowSystem() = default;

    // Null when no window can be had (no display).
    virtual std::unique_ptr<Window> createWindow(const WindowDesc& desc) = 0;

    MessageQueue& messages() { return queue_; }

    // ShowCursor: raises or lowers the display count and returns it; the
    // cursor shows while the count is 0 or more.
    int32_t showCursor(bool show);
    bool isCursorShown() const { return cursorCount_ >= 0; }

    // Switches text input (and with it the input method editor) off.
    virtual void disableInputMethod() = 0;

    // The process-wide system; the SDL one unless a test installed another.
    static WindowSystem& current();
    static void install(WindowSystem* system);  // null restores the SDL one

protected:
    explicit WindowSystem(MessageQueue::Pump* pump) : queue_(pump) {}
    virtual void applyCursor(bool shown) = 0;

private:
    MessageQueue queue_;
    int32_t cursorCount_ = 0;
};

} // namespace host
