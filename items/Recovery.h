// What using an item does, the same from a bag stack and from an item
// object: each of its recoveries that is not 0 applied to the character (HP,
// then MP, then experience), then one floating number over the character for
// the first of them, when the numbers pool has room.
#pragma once

#include <cstdint>

class Character;

void applyRecovery(Character& target, int32_t hp, int32_t mp, uint32_t experience);
