/*
 * Keeps the cursor's display count and picks the process-wide window system.
 */
#include "host/os/WindowSystem.h"

#include "host/os/SdlWindowSystem.h"

namespace host {

namespace {

WindowSystem* installed = nullptr;

} // namespace

int32_t WindowSystem::showCursor(bool show)
{
    // Calls nest: two hides take the count from 0 to -2, so two shows are needed to bring the
    // cursor back.
    cursorCount_ += show ? 1 : -1;
    applyCursor(cursorCount_ >= 0);
    return cursorCount_;
}

WindowSystem& WindowSystem::current()
{
    if (installed != nullptr) {
        return *installed;
    }
    // Built on the first call made with nothing installed.
    static SdlWindowSystem sdl;
    return sdl;
}

void WindowSystem::install(WindowSystem* system)
{
    installed = system;
}

} // namespace host
