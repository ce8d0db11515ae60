#include "engine/input/Keyboard.h"

#include "host/input/InputSystem.h"

Keyboard::Keyboard(host::InputSystem* system, const host::Window* window)
{
    if (system == nullptr) {
        return;
    }
    device_ = system->createKeyboard(window);
    if (!device_) {
        return;
    }
    // A foreground keyboard cannot be acquired before its window has focus,
    // and a new window may get focus only after this runs; update acquires
    // it then. Any other refusal means the keyboard is unusable.
    const host::DeviceResult result = device_->acquire();
    if (result != host::DeviceResult::Ok && result != host::DeviceResult::OtherAppHasPriority) {
        device_.reset();
    }
}

void Keyboard::update()
{
    currentIndex_ ^= 1;
    std::array<uint8_t, 256>& state = states_[currentIndex_];
    if (!device_) {
        state.fill(0);
        return;
    }
    const host::DeviceResult result = device_->getState(state);
    if (result != host::DeviceResult::Ok) {
        state.fill(0);
        if (result == host::DeviceResult::InputLost || result == host::DeviceResult::NotAcquired) {
            device_->acquire();  // the state stays clear for this update
        }
    }
}

bool Keyboard::isDown(uint32_t key) const
{
    return down(current(), key);
}

bool Keyboard::isTriggered(uint32_t key) const
{
    return down(current(), key) && !down(previous(), key);
}

bool Keyboard::isReleased(uint32_t key) const
{
    return !down(current(), key) && down(previous(), key);
}
