/*
 * Creates scripted windows and records waits instead of sleeping; callers own the windows, and
 * last_ only observes the newest.
 */
#include "host/os/HeadlessWindowSystem.h"

namespace host {

std::unique_ptr<Window> HeadlessWindowSystem::createWindow(const WindowDesc& desc)
{
    if (creationFails_) {
        return nullptr;
    }
    auto window = std::make_unique<HeadlessWindow>(*this, desc, desktop_);
    last_ = window.get();
    return window;
}

void HeadlessWindowSystem::waitForEvents(int64_t microseconds)
{
    waits_.push_back(microseconds);
    if (onWait) {
        onWait(microseconds);
    }
}

void HeadlessWindowSystem::windowDestroyed(HeadlessWindow* window)
{
    // Destroying an older window must not clear the pointer to the newest.
    if (last_ == window) {
        last_ = nullptr;
    }
}

} // namespace host
