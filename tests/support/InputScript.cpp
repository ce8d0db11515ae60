/*
 * Keeps a list of held keys, buttons and axis positions, each with an inclusive range of updates,
 * and writes the state for one update to the scripted devices. The hold methods go through add(),
 * which returns the script for chaining. apply() works out the named inputs from the update number
 * alone, so updates may be applied in any order or repeated.
 */
#include "support/InputScript.h"

#include <gtest/gtest.h>

InputScript& InputScript::holdKey(uint8_t key, uint32_t first, uint32_t last)
{
    return add({Kind::Key, 0, key, 0, first, last});
}

InputScript& InputScript::holdPadButton(uint32_t pad, uint32_t button, uint32_t first, uint32_t last)
{
    // A bad number fails the test, but the entry is still stored; apply() checks the range again
    // before it indexes the buttons.
    EXPECT_TRUE(button >= 1 && button <= 32) << "pad buttons are numbered 1-32, not " << button;
    return add({Kind::PadButton, pad, button, 0, first, last});
}

InputScript& InputScript::holdPadAxis(uint32_t pad, uint32_t axis, int16_t position, uint32_t first, uint32_t last)
{
    EXPECT_LT(axis, 2u) << "a pad has axes 0 (x) and 1 (y)";
    return add({Kind::PadAxis, pad, axis, position, first, last});
}

InputScript& InputScript::add(const Entry& entry)
{
    EXPECT_LE(entry.first, entry.last) << "an entry's first update comes before its last";
    entries_.push_back(entry);
    return *this;
}

void InputScript::apply(host::ScriptedInput& input, uint32_t update) const
{
    // Everything named goes back to rest, then the covering entries set it,
    // so entries on the same key or button add up.
    for (const bool covering : {false, true}) {
        // Take a key held for 3-5 and 8-9 at update 4: the first pass releases it, the second
        // presses it for 3-5 and skips 8-9, which would otherwise release it again.
        for (const Entry& e : entries_) {
            const bool active = e.first <= update && update <= e.last;
            if (covering && !active) {
                continue;
            }
            if (e.kind != Kind::Key && e.pad >= input.padCount()) {
                ADD_FAILURE() << "the script names pad " << e.pad << " but only " << input.padCount()
                              << " are attached";
                continue;
            }
            switch (e.kind) {
            case Kind::Key:
                input.setKey(static_cast<uint8_t>(e.index), covering);
                break;
            case Kind::PadButton:
                if (e.index >= 1 && e.index <= 32) {
                    input.pad(e.pad).buttons[e.index - 1] = covering;
                }
                break;
            case Kind::PadAxis:
                if (e.index < 2) {
                    // Overlapping entries on one axis do not sum: the one added last wins.
                    input.pad(e.pad).axes[e.index] = covering ? e.position : 0;
                }
                break;
            }
        }
    }
}
