// What a facing means to the actions: the direction buttons it stands for,
// its yaw from facing right (the scripts' frame), its compass yaw, and its
// two neighbours. A facing is read from a character's own memory, so every
// look-up takes any value: past the last direction gives the none entry.
#pragma once

#include "engine/util/Direction8.h"
#include "engine/util/Vector3.h"

#include <array>
#include <cstdint>

// 0x400 up, 0x2400 up-right, ... 0x1400 up-left; 0 for none.
uint32_t directionButtonBits(Direction8 direction);
// Degrees from facing right: -90 up, -45 ... 225 up-left; 0 for none.
float facingYaw(Direction8 direction);
// Compass degrees as directionFromAngles takes them: 0 up ... 315; 0 for none.
float directionYaw(Direction8 direction);
// The two directions beside one (counter-clockwise first); none twice for none.
std::array<Direction8, 2> neighbourDirections(Direction8 direction);

// A vector authored for a character facing right, turned to the facing
// (none, or right itself, leaves it as it is): an offset pointing right
// then points the way the character looks.
Vector3 turnByFacing(const Vector3& v, Direction8 facing);
