// The system keyboard as a 256-byte state array in our key codes (KeyCode.h),
// 0x80 meaning down. A foreground device: it can be acquired only while its
// window has keyboard focus, and losing focus loses it, so a key held while
// focus goes elsewhere reads as released.
#pragma once

#include "host/input/DeviceResult.h"

#include <cstdint>
#include <span>

namespace host {

class Window;

class KeyboardDevice {
public:
    explicit KeyboardDevice(const Window& window) : window_(window) {}
    KeyboardDevice(const KeyboardDevice&) = delete;
    KeyboardDevice& operator=(const KeyboardDevice&) = delete;
    virtual ~KeyboardDevice() = default;

    DeviceResult acquire();
    // Fills all 256 bytes on success; leaves `keys` alone on failure.
    DeviceResult getState(std::span<uint8_t, 256> keys);

protected:
    virtual void readKeys(std::span<uint8_t, 256> keys) = 0;

private:
    const Window& window_;
    bool acquired_ = false;
};

} // namespace host
