// The input service: the keyboard and the game pads, read once per update.
#pragma once

#include "engine/input/GamePads.h"
#include "engine/input/Keyboard.h"

#include <cstdint>

namespace host {
class InputSystem;
class Window;
} // namespace host

class Input {
public:
    // Creates the singleton on the current host input system. True (failure)
    // when no input can be had at all; the singleton then exists with its
    // failed flag set and a keyboard and pads that never report anything. A
    // keyboard or pad that cannot be set up does not fail it.
    static bool create(const host::Window* window, int32_t deadZoneParameter);
    static Input* getInstance();
    // Releases the keyboard, every pad and the input system.
    static void destroy();

    // The keyboard, then the pads.
    void update();

    Keyboard& getKeyboard() { return keyboard_; }
    const Keyboard& getKeyboard() const { return keyboard_; }
    GamePads& getGamePads() { return pads_; }
    const GamePads& getGamePads() const { return pads_; }
    bool isFailed() const { return failed_; }

private:
    Input(host::InputSystem* system, const host::Window* window, int32_t deadZoneParameter);
    ~Input();

    host::InputSystem* system_;  // null when it could not be opened
    bool failed_;
    Keyboard keyboard_;
    GamePads pads_;

    static Input* instance_;
};
