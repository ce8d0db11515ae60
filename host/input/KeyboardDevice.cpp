/*
 * Ties reading the keyboard to window focus: acquire needs it, and getState checks it again before
 * each read.
 */
#include "host/input/KeyboardDevice.h"

#include "host/os/Window.h"

namespace host {

DeviceResult KeyboardDevice::acquire()
{
    if (!window_.hasFocus()) {
        return DeviceResult::OtherAppHasPriority;
    }
    acquired_ = true;
    return DeviceResult::Ok;
}

DeviceResult KeyboardDevice::getState(std::span<uint8_t, 256> keys)
{
    if (!acquired_) {
        return DeviceResult::NotAcquired;
    }
    if (!window_.hasFocus()) {
        // Regaining focus is not enough after this: until acquire succeeds again, getState answers
        // NotAcquired.
        acquired_ = false;
        return DeviceResult::InputLost;
    }
    readKeys(keys);
    return DeviceResult::Ok;
}

} // namespace host
