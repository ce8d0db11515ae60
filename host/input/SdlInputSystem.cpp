/*
 * Polls the keyboard and joysticks through SDL. open() starts SDL's event and joystick subsystems,
 * and a flag for each records whether it started, so pads can be counted or opened only while
 * joysticks_ is set. Devices belong to the caller, and each pad device closes its own SDL handle
 * when destroyed. For a pad, poll() refreshes SDL's joystick state and readRaw() then copies it.
 */
#include "host/input/SdlInputSystem.h"

#include "host/input/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>

namespace host {

namespace {

class SdlKeyboard final : public KeyboardDevice {
public:
    using KeyboardDevice::KeyboardDevice;

protected:
    void readKeys(std::span<uint8_t, 256> keys) override
    {
        // SDL owns this array and updates it when events are pumped; without a pump in between,
        // the same keys come back.
        int count = 0;
        const uint8_t* state = SDL_GetKeyboardState(&count);
        translateKeyboardState(state, count, keys);
    }
};

class SdlJoystick final : public JoystickDevice {
public:
    explicit SdlJoystick(SDL_Joystick* joystick) : joystick_(joystick) {}
    ~SdlJoystick() override { SDL_JoystickClose(joystick_); }

    uint32_t axisCount() const override
    {
        // SDL reports an error as a negative count, which would become a huge unsigned number
        // without the max.
        return static_cast<uint32_t>(std::max(SDL_JoystickNumAxes(joystick_), 0));
    }

    DeviceResult acquire() override
    {
        return SDL_JoystickGetAttached(joystick_) ? DeviceResult::Ok : DeviceResult::Failed;
    }

    DeviceResult poll() override
    {
        // With joystick events ignored, SDL does not refresh the pads by itself, so readRaw()
        // would see old values without this call.
        SDL_JoystickUpdate();
        return DeviceResult::Ok;
    }

protected:
    DeviceResult readRaw(RawState& raw) override
    {
        if (!SDL_JoystickGetAttached(joystick_)) {
            return DeviceResult::InputLost;
        }
        // Bounded by both the pad and the array. Entries past the pad's own count keep what the
        // caller put there.
        const int axes = std::min<int>(SDL_JoystickNumAxes(joystick_), static_cast<int>(raw.axes.size()));
        for (int i = 0; i < axes; ++i) {
            raw.axes[static_cast<size_t>(i)] = SDL_JoystickGetAxis(joystick_, i);
        }
        const int buttons = std::min<int>(SDL_JoystickNumButtons(joystick_), static_cast<int>(raw.buttons.size()));
        for (int i = 0; i < buttons; ++i) {
            raw.buttons[static_cast<size_t>(i)] = SDL_JoystickGetButton(joystick_, i) != 0;
        }
        return DeviceResult::Ok;
    }

private:
    SDL_Joystick* joystick_;
};

} // namespace

bool SdlInputSystem::open()
{
    // A repeated open() retries only what has not started, so close() releases each subsystem
    // once.
    if (!events_) {
        events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    if (!events_) {
        return false;
    }
    if (!joysticks_) {
        // Pads keep working while another window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;  // without it: no pads
        if (joysticks_) {
            // Polled once per update like the keyboard; events would only
            // flood the message queue.
            SDL_JoystickEventState(SDL_IGNORE);
        }
    }
    return true;
}

void SdlInputSystem::close()
{
    if (joysticks_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        joysticks_ = false;
    }
    if (events_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        events_ = false;
    }
}

std::unique_ptr<KeyboardDevice> SdlInputSystem::createKeyboard(const Window* window)
{
    if (window == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlKeyboard>(*window);
}

uint32_t SdlInputSystem::padCount()
{
    return joysticks_ ? static_cast<uint32_t>(std::max(SDL_NumJoysticks(), 0)) : 0;
}

std::unique_ptr<JoystickDevice> SdlInputSystem::openPad(uint32_t index)
{
    if (!joysticks_ || index >= padCount()) {
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(static_cast<int>(index));
    if (joystick == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlJoystick>(joystick);
}

} // namespace host
