// The scripted desktop for tests: windows without a display, a cursor that is
// only a count, and switches to make window creation fail.
#pragma once

#include "host/os/HeadlessWindow.h"
#include "host/os/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class HeadlessWindowSystem final : public WindowSystem, private MessageQueue::Pump {
public:
    HeadlessWindowSystem() : WindowSystem(this) {}

    std::unique_ptr<Window> createWindow(const WindowDesc& desc) override;
    void disableInputMethod() override { inputMethodDisabled_ = true; }

    // The rectangle a maximized window takes.
    void setDesktop(const Rect& desktop) { desktop_ = desktop; }
    void setWindowCreationFails(bool fails) { creationFails_ = fails; }

    // The newest live window, for a test to script.
    HeadlessWindow* lastWindow() const { return last_; }
    bool inputMethodDisabled() const { return inputMethodDisabled_; }
    bool cursorVisible() const { return cursorVisible_; }

    void windowDestroyed(HeadlessWindow* window);

    // The waits for a message, in microseconds, in order. Nothing sleeps:
    // a test that wants time to pass sets onWait (to move its fake clock).
    const std::vector<int64_t>& waits() const { return waits_; }
    void clearWaits() { waits_.clear(); }
    std::function<void(int64_t microseconds)> onWait;

private:
    void applyCursor(bool shown) override { cursorVisible_ = shown; }
    // Scripted windows post their messages themselves.
    void pumpEvents(MessageQueue&) override {}
    void waitForEvents(int64_t microseconds) override;

    Rect desktop_{0, 0, 1920, 1200};
    bool creationFails_ = false;
    HeadlessWindow* last_ = nullptr;
    bool inputMethodDisabled_ = false;
    bool cursorVisible_ = true;
    std::vector<int64_t> waits_;
};

} // namespace host
