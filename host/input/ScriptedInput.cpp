/*
 * Hands out keyboards and pads whose readings come from data held by the ScriptedInput. The
 * devices pass these through the same base classes as real ones, so focus checks and axis cooking
 * still apply. They hold references, not copies, so a change to the script shows at the next read,
 * and the ScriptedInput must outlive them.
 */
#include "host/input/ScriptedInput.h"

#include <algorithm>

namespace host {

class ScriptedInput::Keyboard final : public KeyboardDevice {
public:
    Keyboard(const Window& window, const std::array<uint8_t, 256>& keys) : KeyboardDevice(window), keys_(keys) {}

protected:
    void readKeys(std::span<uint8_t, 256> keys) override { std::copy(keys_.begin(), keys_.end(), keys.begin()); }

private:
    const std::array<uint8_t, 256>& keys_;
};

class ScriptedInput::Joystick final : public JoystickDevice {
public:
    // Counts this pad as open until its destructor runs, so the total shows whether a pad was left
    // open.
    Joystick(const Pad& pad, uint32_t& openDevices) : pad_(pad), openDevices_(openDevices) { ++openDevices_; }
    ~Joystick() override { --openDevices_; }

    uint32_t axisCount() const override { return pad_.axisCount; }
    DeviceResult acquire() override { return pad_.attached ? DeviceResult::Ok : DeviceResult::Failed; }
    DeviceResult poll() override { return DeviceResult::Ok; }

protected:
    DeviceResult readRaw(RawState& raw) override
    {
        // Checked at each read, so a pad detached after opening reports the loss as an unplugged
        // one would.
        if (!pad_.attached) {
            return DeviceResult::InputLost;
        }
        raw.axes = pad_.axes;
        raw.buttons = pad_.buttons;
        return DeviceResult::Ok;
    }

private:
    const Pad& pad_;
    uint32_t& openDevices_;
};

std::unique_ptr<KeyboardDevice> ScriptedInput::createKeyboard(const Window* window)
{
    if (window == nullptr) {
        return nullptr;
    }
    return std::make_unique<Keyboard>(*window, keys_);
}

std::unique_ptr<JoystickDevice> ScriptedInput::openPad(uint32_t index)
{
    // A listed pad can still refuse to open when its opens flag is false, which lets a script play
    // that failure.
    if (index >= pads_.size() || !pads_[index].opens) {
        return nullptr;
    }
    return std::make_unique<Joystick>(pads_[index], openDevices_);
}

} // namespace host
