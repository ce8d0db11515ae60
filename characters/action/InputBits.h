// A character's input: a mask laid out as the game's logical buttons (bit i
// is button i). The player takes the held buttons; enemies get masks from
// their brains.
#pragma once

#include "engine/util/Direction8.h"

#include <cstdint>

inline constexpr uint32_t kInputFire = 0x1;
inline constexpr uint32_t kInputMenu = 0x2;  // stand still, open the weapon ring
inline constexpr uint32_t kInputReload = 0x4;
inline constexpr uint32_t kInputJump = 0x8;
inline constexpr uint32_t kInputGuard = 0x10;
// Fire, ring, reload, jump and guard together.
inline constexpr uint32_t kInputActionBits = 0x1F;
// Up, down, left and right together.
inline constexpr uint32_t kInputDirectionBits = kInputUp | kInputDown | kInputLeft | kInputRight;
