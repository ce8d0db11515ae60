// Eight compass directions as the player's input and facing use them:
// 0 up (toward negative z), then clockwise to 7 up-left; 8 none.
#pragma once

#include <cstdint>

enum class Direction8 : uint32_t {
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7,
    None = 8,
};

// The direction buttons' bits in an input mask (logical buttons 10-13).
inline constexpr uint32_t kInputUp = 0x400;
inline constexpr uint32_t kInputDown = 0x800;
inline constexpr uint32_t kInputLeft = 0x1000;
inline constexpr uint32_t kInputRight = 0x2000;

// Nearest of the eight directions to a compass angle in degrees (22.5 and
// above rounds to the next one). A NaN or infinite angle gives Up.
Direction8 directionFromAngle(float angle);
// The held direction buttons; up with down, or left with right, cancel.
Direction8 directionFromInputBits(uint32_t bits);
