/*
 * Owns the one input object: create() opens the host system and builds the devices on it, update()
 * refreshes them, and destroy() closes the system again.
 */
#include "engine/input/Input.h"

#include "host/input/InputSystem.h"

Input* Input::instance_ = nullptr;

namespace {

host::InputSystem* openSystem()
{
    host::InputSystem& system = host::InputSystem::current();
    return system.open() ? &system : nullptr;
}

} // namespace

Input::Input(host::InputSystem* system, const host::Window* window, int32_t deadZoneParameter)
    : system_(system), failed_(system == nullptr), keyboard_(system, window), pads_(system, deadZoneParameter)
{
}

Input::~Input()
{
    // The devices go with the members; the system closes after them.
    keyboard_ = Keyboard(nullptr, nullptr);
    // Assigning empty objects frees the devices now; the members' own destructors run only after
    // this body, too late for close().
    pads_ = GamePads(nullptr, 1);
    if (system_ != nullptr) {
        system_->close();
    }
}

bool Input::create(const host::Window* window, int32_t deadZoneParameter)
{
    // A second call ignores its arguments and reports the first call's result.
    if (instance_ == nullptr) {
        instance_ = new Input(openSystem(), window, deadZoneParameter);
    }
    return instance_->failed_;
}

Input* Input::getInstance()
{
    return instance_;
}

void Input::destroy()
{
    delete instance_;
    instance_ = nullptr;
}

void Input::update()
{
    keyboard_.update();
    pads_.update();
}
