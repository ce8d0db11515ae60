// Where the keyboard and the game pads come from: SDL, or the script of a
// test. Opened once by the game's input service and closed at its end.
#pragma once

#include "host/input/JoystickDevice.h"
#include "host/input/KeyboardDevice.h"

#include <cstdint>
#include <memory>

namespace host {

class Window;

class InputSystem {
public:
    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    virtual ~InputSystem() = default;

    // False when no input can be had at all; then nothing else may be called.
    virtual bool open() = 0;
    virtual void close() = 0;

    // The keyboard, read while `window` has focus; null without a window.
    virtual std::unique_ptr<KeyboardDevice> createKeyboard(const Window* window) = 0;
    // The attached game controllers, in enumeration order.
    virtual uint32_t padCount() = 0;
    // Null when the pad cannot be opened.
    virtual std::unique_ptr<JoystickDevice> openPad(uint32_t index) = 0;

    // The process-wide system; the SDL one unless a test installed another.
    static InputSystem& current();
    static void install(InputSystem* system);  // null restores the SDL one
};

} // namespace host
