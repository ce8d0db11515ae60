// SDL scancodes to our key codes (KeyCode.h). Scancodes name physical key
// positions, as the key codes do, so the layout does not move the game's keys.
#pragma once

#include <cstdint>
#include <span>

namespace host {

// 0 for a scancode with no key code.
uint8_t keyCodeFromScancode(int scancode);

// Builds the 256-byte key state (0x80 = down) from SDL_GetKeyboardState's
// array of `count` scancodes.
void translateKeyboardState(const uint8_t* sdlState, int count, std::span<uint8_t, 256> keys);

} // namespace host
