/*
 * Polls the opened pads and answers button queries from two state words per pad, the newest read
 * and the one before. Each update() flips which array is current, so press and release edges last
 * exactly until the next call. Queries check the pad index before reading a word.
 */
#include "engine/input/GamePads.h"

#include "host/input/InputSystem.h"

#include <algorithm>
#include <bit>

namespace {

using host::DeviceResult;
using host::JoystickDevice;

bool setAxisProperties(JoystickDevice& pad, uint32_t deadZone)
{
    const int32_t range = GamePads::kAxisRange;
    return pad.setRange(JoystickDevice::kAxisX, -range, range) == DeviceResult::Ok &&
           pad.setRange(JoystickDevice::kAxisY, -range, range) == DeviceResult::Ok &&
           pad.setDeadZone(JoystickDevice::kAxisX, deadZone * 10) == DeviceResult::Ok &&
           pad.setDeadZone(JoystickDevice::kAxisY, deadZone * 10) == DeviceResult::Ok;
}

} // namespace

GamePads::GamePads(host::InputSystem* system, int32_t deadZoneParameter)
    : deadZone_(static_cast<uint32_t>(std::clamp(deadZoneParameter, 1, 1000)))
{
    if (system == nullptr) {
        return;
    }
    const uint32_t attached = system->padCount();
    for (uint32_t i = 0; i < attached; ++i) {
        std::unique_ptr<JoystickDevice> pad = system->openPad(i);
        if (!pad) {
            continue;
        }
        if (!setAxisProperties(*pad, deadZone_)) {
            break;  // released here, and no later pad is looked at
        }
        pad->acquire();
        if (pads_.size() < kMaxPads) {
            pads_.push_back(std::move(pad));
        }
    }
}

uint32_t GamePads::stateWord(const host::JoystickState& state)
{
    uint32_t word = 0;
    if (state.x < 0) {
        word |= kLeft;
    } else if (state.x > 0) {
        word |= kRight;
    }
    if (state.y < 0) {
        word |= kUp;
    } else if (state.y > 0) {
        word |= kDown;
    }
    // Bits 28-31 hold the directions, so the loop stops at 28. With x = -300, y = 0 and only
    // buttons[2] pressed, the word is 0x80000004.
    for (uint32_t k = 0; k < 28; ++k) {
        if ((state.buttons[k] & 0x80) != 0) {
            word |= 1u << k;
        }
    }
    return word;
}

void GamePads::update()
{
    currentIndex_ ^= 1;
    std::array<uint32_t, kMaxPads>& words = states_[currentIndex_];
    // The array still holds the read before last; zeroing it makes a failed read count as nothing
    // held.
    words.fill(0);
    for (size_t i = 0; i < pads_.size(); ++i) {
        JoystickDevice& pad = *pads_[i];
        pad.poll();
        host::JoystickState state;
        const DeviceResult result = pad.getState(state);
        if (result == DeviceResult::Ok) {
            words[i] = stateWord(state);
        } else if (result == DeviceResult::InputLost || result == DeviceResult::NotAcquired) {
            // The word stays 0 even if this succeeds, so a button held throughout shows as
            // released now and as triggered at the next good read.
            pad.acquire();
        }
    }
}

bool GamePads::isDown(uint32_t pad, uint32_t mask) const
{
    return pad < getCount() && (current(pad) & mask) != 0;
}

bool GamePads::isTriggered(uint32_t pad, uint32_t mask) const
{
    // The mask acts as a group: with mask 0x3 and button 1 already held, pressing button 2 does
    // not trigger.
    return pad < getCount() && (current(pad) & mask) != 0 && (previous(pad) & mask) == 0;
}

bool GamePads::isReleased(uint32_t pad, uint32_t mask) const
{
    return pad < getCount() && (previous(pad) & mask) != 0 && (current(pad) & mask) == 0;
}

uint32_t GamePads::getFirstPressedButton(uint32_t pad) const
{
    if (pad >= getCount()) {
        return 0;
    }
    const uint32_t buttons = current(pad) & kButtonBits;
    // 0x14 has its lowest set bit at 2 and gives 0x4. Zero is handled apart because countr_zero
    // would return 32, too large a shift.
    return buttons == 0 ? 0 : 1u << std::countr_zero(buttons);
}
