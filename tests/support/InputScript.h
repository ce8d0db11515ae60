// Input scripted per update at the device level: keys by their codes
// (host/input/KeyCode.h), pad buttons by their numbers (1-32) and pad axes
// by their raw positions. Updates count from 1, the first update after the
// game started:
//
//     script.holdKey(host::key::Right, 3, 20).tapKey(host::key::Z, 21);
//
// Before update n, apply() sets every key, button and axis the script names:
// down (or at its value) when one of its entries covers n, released (or
// centred) otherwise. What the script never names is left as the test set it.
#pragma once

#include "host/input/ScriptedInput.h"

#include <cstdint>
#include <vector>

class InputScript {
public:
    InputScript& holdKey(uint8_t key, uint32_t first, uint32_t last);
    InputScript& tapKey(uint8_t key, uint32_t update) { return holdKey(key, update, update); }
    InputScript& holdPadButton(uint32_t pad, uint32_t button, uint32_t first, uint32_t last);
    InputScript& tapPadButton(uint32_t pad, uint32_t button, uint32_t update)
    {
        return holdPadButton(pad, button, update, update);
    }
    // Axis 0 is x (negative left), 1 is y (negative up).
    InputScript& holdPadAxis(uint32_t pad, uint32_t axis, int16_t position, uint32_t first, uint32_t last);

    // Sets the devices for update `update`. A pad the input does not have
    // fails the test.
    void apply(host::ScriptedInput& input, uint32_t update) const;
    void clear() { entries_.clear(); }

private:
    enum class Kind { Key, PadButton, PadAxis };
    struct Entry {
        Kind kind;
        uint32_t pad;
        uint32_t index;     // key code, button number or axis
        int16_t position;   // axes only
        uint32_t first;
        uint32_t last;
    };

    InputScript& add(const Entry& entry);

    std::vector<Entry> entries_;
};
