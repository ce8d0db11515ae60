// Keyboard and pads from SDL2. Pads are SDL joysticks, not game controllers,
// so button numbers 1-28 and axes 0 and 1 are the device's own, as the
// controls page assigns them. Pads are polled, never evented.
#pragma once

#include "host/input/InputSystem.h"

namespace host {

class SdlInputSystem final : public InputSystem {
public:
    SdlInputSystem() = default;
    ~SdlInputSystem() override { close(); }

    bool open() override;
    void close() override;
    std::unique_ptr<KeyboardDevice> createKeyboard(const Window* window) override;
    uint32_t padCount() override;
    std::unique_ptr<JoystickDevice> openPad(uint32_t index) override;

private:
    bool events_ = false;
    bool joysticks_ = false;
};

} // namespace host
