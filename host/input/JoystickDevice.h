// One game pad as a joystick: axes 0 (x) and 1 (y) cooked into a set range
// with a dead zone, and up to 32 raw buttons. Shared by the SDL and the
// scripted pads, so both cook their axes the same way.
#pragma once

#include "host/input/DeviceResult.h"

#include <array>
#include <cstdint>

namespace host {

struct JoystickState {
    int32_t x = 0;
    int32_t y = 0;
    std::array<uint8_t, 32> buttons{};  // 0x80 = down
};

// A raw SDL axis position (-32768..32767) in [minimum, maximum]: positions
// within `deadZone` (ten-thousandths of the way from the centre to either
// end) give the centre, the rest of the travel is stretched to reach the end.
int32_t cookAxis(int16_t raw, int32_t minimum, int32_t maximum, uint32_t deadZone);

class JoystickDevice {
public:
    static constexpr uint32_t kAxisX = 0;
    static constexpr uint32_t kAxisY = 1;
    static constexpr uint32_t kMaxDeadZone = 10000;

    JoystickDevice() = default;
    JoystickDevice(const JoystickDevice&) = delete;
    JoystickDevice& operator=(const JoystickDevice&) = delete;
    virtual ~JoystickDevice() = default;

    virtual uint32_t axisCount() const = 0;

    // InvalidParam for an axis other than x and y or one the pad lacks, a
    // range that is empty or a dead zone above kMaxDeadZone.
    DeviceResult setRange(uint32_t axis, int32_t minimum, int32_t maximum);
    DeviceResult setDeadZone(uint32_t axis, uint32_t deadZone);

    virtual DeviceResult acquire() = 0;
    virtual DeviceResult poll() = 0;
    DeviceResult getState(JoystickState& state);

protected:
    struct RawState {
        std::array<int16_t, 2> axes{};
        std::array<bool, 32> buttons{};
    };
    virtual DeviceResult readRaw(RawState& raw) = 0;

private:
    struct Axis {
        int32_t minimum = -32768;
        int32_t maximum = 32767;
        uint32_t deadZone = 0;
    };
    bool hasAxis(uint32_t axis) const { return axis < axes_.size() && axis < axisCount(); }

    std::array<Axis, 2> axes_{};
};

} // namespace host
