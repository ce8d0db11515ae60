// The scripted desktop for tests: windows without a display, a cursor that is
// only a count, and switches to make window creation fail.
#pragma once

#include "host/os/HeadlessWindow.h"
#include "host/os/WindowSystem.h"

namespace host {

class HeadlessWindowSystem final : public WindowSystem {
public:
    HeadlessWindowSystem() : WindowSystem(nullptr) {}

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

private:
    void applyCursor(bool shown) override { cursorVisible_ = shown; }

    Rect desktop_{0, 0, 1920, 1200};
    bool creationFails_ = false;
    HeadlessWindow* last_ = nullptr;
    bool inputMethodDisabled_ = false;
    bool cursorVisible_ = true;
};

} // namespace host
