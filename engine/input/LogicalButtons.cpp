/*
 * Turns the keyboard and the first pad into button bits. poll() asks both devices about ids 0 to
 * 13 and stores the answers in three masks, which hold until the next poll. isButtonDown and
 * isButtonPressed bypass the masks and ask the devices directly, so they also accept id 14.
 */
#include "engine/input/LogicalButtons.h"

#include "host/input/KeyCode.h"

#include <array>

namespace {

namespace key = host::key;

// Indexed by logical id, so the order must match LogicalButton: the arrows stand at 10 to 13.
constexpr std::array<uint8_t, LogicalButton::Polled> kKeys = {
    key::Z, key::X, key::C, key::Space, key::LeftShift, key::LeftControl, key::S,
    key::A, key::Escape, key::Tab, key::Up, key::Down, key::Left, key::Right,
};

constexpr uint32_t kFirstPad = 0;

} // namespace

uint8_t LogicalButtons::keyOf(uint32_t id)
{
    return id < kKeys.size() ? kKeys[id] : 0;
}

void LogicalButtons::poll()
{
    down_ = 0;
    pressed_ = 0;
    released_ = 0;
    for (uint32_t id = 0; id < LogicalButton::Polled; ++id) {
        const uint32_t bit = 1u << id;
        const uint8_t key = kKeys[id];
        const uint32_t mask = padButtons_[id];
        if (keyboard_.isDown(key) || pads_.isDown(kFirstPad, mask)) {
            down_ |= bit;
        }
        if (keyboard_.isTriggered(key) || pads_.isTriggered(kFirstPad, mask)) {
            pressed_ |= bit;
        }
        if (keyboard_.isReleased(key) || pads_.isReleased(kFirstPad, mask)) {
            released_ |= bit;
        }
    }
}

bool LogicalButtons::isButtonDown(uint32_t id) const
{
    if (id >= LogicalButton::Count) {
        return false;
    }
    // kKeys is one shorter than padButtons_, so id 14 must skip the key look-up.
    return (id < LogicalButton::Polled && keyboard_.isDown(kKeys[id])) || pads_.isDown(kFirstPad, padButtons_[id]);
}

bool LogicalButtons::isButtonPressed(uint32_t id) const
{
    if (id >= LogicalButton::Count) {
        return false;
    }
    return (id < LogicalButton::Polled && keyboard_.isTriggered(kKeys[id])) ||
           pads_.isTriggered(kFirstPad, padButtons_[id]);
}
