/*
 * Turns raw pad readings into the ranges the game asked for. The setters store a range and a dead
 * zone per axis; getState has the concrete pad fill a RawState, then cooks both axes with those
 * settings and marks the buttons. When the raw read fails, its result is passed on and the
 * caller's state stays untouched.
 */
#include "host/input/JoystickDevice.h"

#include <algorithm>
#include <cmath>

namespace host {

int32_t cookAxis(int16_t raw, int32_t minimum, int32_t maximum, uint32_t deadZone)
{
    const double centre = (static_cast<double>(minimum) + maximum) / 2.0;
    // Dividing by 32767 puts -32768 just past -1, so the clamp brings both ends to full travel.
    const double position = std::clamp(raw / 32767.0, -1.0, 1.0);
    const double zone = std::min(deadZone, JoystickDevice::kMaxDeadZone) / 10000.0;
    const double magnitude = std::fabs(position);
    // A full dead zone of 10000 makes zone 1, so this always returns and the division below never
    // meets zero.
    if (magnitude <= zone) {
        return static_cast<int32_t>(std::lround(centre));
    }
    // With range -1000 to 1000 and dead zone 2000, raw 19660 is about 0.6 of the way: (0.6 - 0.2)
    // / 0.8 = 0.5, giving 500.
    const double travel = (magnitude - zone) / (1.0 - zone);
    const double value = position < 0 ? centre - travel * (centre - minimum) : centre + travel * (maximum - centre);
    return static_cast<int32_t>(std::lround(value));
}

DeviceResult JoystickDevice::setRange(uint32_t axis, int32_t minimum, int32_t maximum)
{
    if (!hasAxis(axis) || minimum >= maximum) {
        return DeviceResult::InvalidParam;
    }
    axes_[axis].minimum = minimum;
    axes_[axis].maximum = maximum;
    return DeviceResult::Ok;
}

DeviceResult JoystickDevice::setDeadZone(uint32_t axis, uint32_t deadZone)
{
    if (!hasAxis(axis) || deadZone > kMaxDeadZone) {
        return DeviceResult::InvalidParam;
    }
    axes_[axis].deadZone = deadZone;
    return DeviceResult::Ok;
}

DeviceResult JoystickDevice::getState(JoystickState& state)
{
    RawState raw;
    const DeviceResult result = readRaw(raw);
    if (result != DeviceResult::Ok) {
        return result;
    }
    // A pad without a y axis still has x; the missing one rests at its centre.
    const int16_t rawY = axisCount() > kAxisY ? raw.axes[kAxisY] : int16_t{0};
    const int16_t rawX = axisCount() > kAxisX ? raw.axes[kAxisX] : int16_t{0};
    state.x = cookAxis(rawX, axes_[kAxisX].minimum, axes_[kAxisX].maximum, axes_[kAxisX].deadZone);
    state.y = cookAxis(rawY, axes_[kAxisY].minimum, axes_[kAxisY].maximum, axes_[kAxisY].deadZone);
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        state.buttons[i] = raw.buttons[i] ? 0x80 : 0;
    }
    return DeviceResult::Ok;
}

} // namespace host
