// Who answers "is logical button n down / pressed this frame". The game
// installs itself once its buttons are polled; tests install a script.
#pragma once

#include <cstdint>

class ButtonSource {
public:
    virtual ~ButtonSource();
    virtual bool isButtonDown(uint32_t button) const = 0;
    virtual bool isButtonPressed(uint32_t button) const = 0;

    // The installed source; one that never reports a button when none is.
    static ButtonSource& current();
    static void install(ButtonSource* source);  // null removes it
};
