// The SDL pads, on SDL's virtual joysticks: no hardware or display needed.
#include "host/input/SdlInputSystem.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using host::DeviceResult;
using host::JoystickDevice;

// Opens the SDL input system for each test and lets the test plug in virtual pads. A test moves a
// pad through its own SDL handle and reads it through the JoystickDevice under test, so values
// travel through SDL itself.
class SdlJoystickTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(system.open()) << SDL_GetError(); }
    void TearDown() override
    {
        // Handles are closed first, then the pads detached, and the system is closed last, because
        // the SDL calls need its joystick support still running.
        for (SDL_Joystick* handle : handles) {
            SDL_JoystickClose(handle);
        }
        for (int index : attached) {
            SDL_JoystickDetachVirtual(index);
        }
        system.close();
    }

    // Attaches a virtual pad and returns its device index; `handle` lets the
    // test move its sticks and buttons.
    int attach(int axes, int buttons, SDL_Joystick** handle)
    {
        SDL_VirtualJoystickDesc desc{};
        // SDL refuses a descriptor whose version field does not match, so zeroing the struct is
        // not enough.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        *handle = SDL_JoystickOpen(index);
        EXPECT_NE(*handle, nullptr) << SDL_GetError();
        handles.push_back(*handle);
        return index;
    }

    host::SdlInputSystem system;
    // What attach() created and TearDown has to undo: device indices to detach and handles to
    // close.
    std::vector<int> attached;
    std::vector<SDL_Joystick*> handles;
};

TEST_F(SdlJoystickTest, AVirtualPadReadsItsRawButtonsAndCookedAxes)
{
    SDL_Joystick* handle = nullptr;
    const int index = attach(2, 28, &handle);
    // The new pad is expected to be the last one in the list, so the count is one more than its
    // index.
    ASSERT_EQ(system.padCount(), static_cast<uint32_t>(index + 1));
    std::unique_ptr<JoystickDevice> pad = system.openPad(static_cast<uint32_t>(index));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->axisCount(), 2u);
    ASSERT_EQ(pad->setRange(JoystickDevice::kAxisX, -1000, 1000), DeviceResult::Ok);
    ASSERT_EQ(pad->setRange(JoystickDevice::kAxisY, -1000, 1000), DeviceResult::Ok);
    ASSERT_EQ(pad->setDeadZone(JoystickDevice::kAxisX, 6000), DeviceResult::Ok);
    ASSERT_EQ(pad->setDeadZone(JoystickDevice::kAxisY, 6000), DeviceResult::Ok);
    ASSERT_EQ(pad->acquire(), DeviceResult::Ok);

    SDL_JoystickSetVirtualAxis(handle, 0, -32768);
    // 10000 / 32767 is about 31 % of the travel, well below the 60 % dead zone, so y must read 0.
    SDL_JoystickSetVirtualAxis(handle, 1, 10000);  // inside the dead zone
    SDL_JoystickSetVirtualButton(handle, 3, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(handle, 27, SDL_PRESSED);
    // SDL takes virtual values over only at its next joystick update, so the device is polled
    // between moving the pad and reading it.
    ASSERT_EQ(pad->poll(), DeviceResult::Ok);
    host::JoystickState state;
    ASSERT_EQ(pad->getState(state), DeviceResult::Ok);
    EXPECT_EQ(state.x, -1000);
    EXPECT_EQ(state.y, 0);
    for (size_t b = 0; b < state.buttons.size(); ++b) {
        EXPECT_EQ(state.buttons[b], (b == 3 || b == 27) ? 0x80 : 0) << b;
    }

    // A second round shows that a release clears the button byte and that full travel reaches the
    // end of the range despite the dead zone.
    SDL_JoystickSetVirtualButton(handle, 3, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(handle, 1, 32767);
    pad->poll();
    ASSERT_EQ(pad->getState(state), DeviceResult::Ok);
    EXPECT_EQ(state.buttons[3], 0);
    EXPECT_EQ(state.y, 1000);
}

TEST_F(SdlJoystickTest, APadWithOneAxisRefusesTheYProperties)
{
    SDL_Joystick* handle = nullptr;
    const int index = attach(1, 4, &handle);
    std::unique_ptr<JoystickDevice> pad = system.openPad(static_cast<uint32_t>(index));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->axisCount(), 1u);
    EXPECT_EQ(pad->setRange(JoystickDevice::kAxisX, -1000, 1000), DeviceResult::Ok);
    EXPECT_EQ(pad->setRange(JoystickDevice::kAxisY, -1000, 1000), DeviceResult::InvalidParam);
}

TEST_F(SdlJoystickTest, AnUnpluggedPadReadsAsLost)
{
    SDL_Joystick* handle = nullptr;
    const int index = attach(2, 10, &handle);
    std::unique_ptr<JoystickDevice> pad = system.openPad(static_cast<uint32_t>(index));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickDetachVirtual(index);
    // The pad is already detached, and TearDown must not detach that index again. The handle stays
    // in its list and is still closed there.
    attached.clear();
    pad->poll();
    host::JoystickState state;
    EXPECT_EQ(pad->getState(state), DeviceResult::InputLost);
    EXPECT_EQ(pad->acquire(), DeviceResult::Failed);
    EXPECT_EQ(system.openPad(99), nullptr);
}

} // namespace
