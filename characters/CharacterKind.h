// The character kinds: the index of each kind's row in character.txt.
#pragma once

#include <cstdint>

enum class CharacterKind : uint32_t {
    None = 0,
    Player = 1,
    Slime = 2,
    RedSlime = 3,
    MetalSlime = 4,
    DarkSlime = 5,
};
