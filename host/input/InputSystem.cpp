/*
 * Picks the process-wide input: the installed system while one is set, otherwise an SDL one built
 * on first use.
 */
#include "host/input/InputSystem.h"

#include "host/input/SdlInputSystem.h"

namespace host {

namespace {

// Not owned: whoever installs a system must keep it alive until it is replaced.
InputSystem* installed = nullptr;

} // namespace

InputSystem& InputSystem::current()
{
    if (installed != nullptr) {
        return *installed;
    }
    static SdlInputSystem sdl;
    return sdl;
}

void InputSystem::install(InputSystem* system)
{
    installed = system;
}

} // namespace host
