// The real desktop: SDL2 video. Video starts on first use, so a program that
// never opens a window never needs a display, and then stays up for the rest
// of the process.
#pragma once

#include "host/os/WindowSystem.h"

union SDL_Event;

namespace host {

class SdlWindow;

class SdlWindowSystem final : public WindowSystem, private MessageQueue::Pump {
public:
    SdlWindowSystem();
    ~SdlWindowSystem() override;

    std::unique_ptr<Window> createWindow(const WindowDesc& desc) override;
    void disableInputMethod() override;

    // Starts SDL video (once per process); false when there is no display.
    bool startVideo();

private:
    void pumpEvents(MessageQueue& queue) override;
    void waitForEvents(int64_t microseconds) override;
    void translate(const SDL_Event& event);
    void applyCursor(bool shown) override;

    bool videoStarted_ = false;
    SdlWindow* movedLast_ = nullptr;  // the window whose move was the last event
};

} // namespace host
