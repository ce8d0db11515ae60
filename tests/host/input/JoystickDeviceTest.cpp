/*
 * Checks how raw signed 16-bit stick values turn into values of a chosen range, and how a pad
 * device answers when the pad behind it is scripted by the test. cookAxis is tested alone on a
 * table of numbers. The device tests open a pad from ScriptedInput, set range and dead zone per
 * axis, then change the script and read the state back through the same device.
 */
#include "host/input/JoystickDevice.h"
#include "host/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

using host::DeviceResult;
using host::JoystickDevice;

TEST(CookAxis, DeadZoneAroundTheCentreAndTheRestStretched)
{
    struct Case {
        int16_t raw;
        uint32_t deadZone;
        int32_t expected;
    };
    // The dead zone is in hundredths of a percent of full travel, and what lies beyond it is
    // stretched over the whole range. So 19700 / 32767 is 60.12 %, which is 0.12 of the remaining
    // 40 points, or 3 of 1000.
    const Case cases[] = {
        {0, 6000, 0},
        {19660, 6000, 0},       // 59.998 %: inside
        {-19660, 6000, 0},
        {19700, 6000, 3},       // just out: small but not zero
        {26214, 6000, 500},     // 80 %: half of the remaining travel
        {-26214, 6000, -500},
        {32767, 6000, 1000},
        {-32768, 6000, -1000},  // the one raw value past -32767 is clamped
        {16384, 0, 500},
        {32767, 10000, 0},      // all dead zone
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::cookAxis(c.raw, -1000, 1000, c.deadZone), c.expected) << c.raw << " dz " << c.deadZone;
    }
    // The middle of 0..65535 is 32767.5, which has to come out rounded up.
    EXPECT_EQ(host::cookAxis(0, 0, 65535, 0), 32768);
    EXPECT_EQ(host::cookAxis(32767, 0, 65535, 0), 65535);
}

TEST(JoystickDevice, PropertiesOnlyForAxesThePadHas)
{
    host::ScriptedInput input;
    input.addPad().axisCount = 1;
    std::unique_ptr<JoystickDevice> pad = input.openPad(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->setRange(JoystickDevice::kAxisX, -1000, 1000), DeviceResult::Ok);
    EXPECT_EQ(pad->setRange(JoystickDevice::kAxisY, -1000, 1000), DeviceResult::InvalidParam);
    EXPECT_EQ(pad->setDeadZone(JoystickDevice::kAxisY, 6000), DeviceResult::InvalidParam);
    EXPECT_EQ(pad->setRange(JoystickDevice::kAxisX, 5, 5), DeviceResult::InvalidParam);
    EXPECT_EQ(pad->setDeadZone(JoystickDevice::kAxisX, 10001), DeviceResult::InvalidParam);
    EXPECT_EQ(pad->setDeadZone(JoystickDevice::kAxisX, 10000), DeviceResult::Ok);
    EXPECT_EQ(pad->setRange(2, -1, 1), DeviceResult::InvalidParam);
}

TEST(JoystickDevice, StateCooksBothAxesAndReportsButtonBytes)
{
    host::ScriptedInput input;
    host::ScriptedInput::Pad& script = input.addPad();
    std::unique_ptr<JoystickDevice> pad = input.openPad(0);
    ASSERT_EQ(input.openPadDevices(), 1u);
    pad->setRange(JoystickDevice::kAxisX, -1000, 1000);
    pad->setRange(JoystickDevice::kAxisY, -1000, 1000);
    pad->setDeadZone(JoystickDevice::kAxisY, 6000);
    // Half travel on both sticks: x gives 500 of 1000, while y is still inside its 60 % dead zone.
    script.axes = {16384, 16384};
    script.buttons[0] = true;
    script.buttons[27] = true;
    host::JoystickState state;
    ASSERT_EQ(pad->getState(state), DeviceResult::Ok);
    EXPECT_EQ(state.x, 500);
    EXPECT_EQ(state.y, 0) << "only y has the dead zone";
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[27], 0x80);

    script.attached = false;
    EXPECT_EQ(pad->getState(state), DeviceResult::InputLost);
    EXPECT_EQ(pad->acquire(), DeviceResult::Failed);
    // Destroying the device gives the pad back, even after it was detached.
    pad.reset();
    EXPECT_EQ(input.openPadDevices(), 0u);
}

} // namespace
