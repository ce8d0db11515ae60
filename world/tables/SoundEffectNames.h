// The names scripts give the sound effects: name i plays SoundEffectId i.
// "Item01" is the item sound although its file is item00. "Unknown" is
// listed but, like any name outside the first 28, plays nothing.
#pragma once

#include "engine/sound/SoundEffectId.h"

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, SoundEffectCount + 1> kSoundEffectNames = {
    "Guard00", "Jab00",   "Crash00", "Crash01",  "Gun00",   "Gun01",       "Gun02",
    "Gun03",   "Bullet00", "Bullet01", "Explosion00", "Explosion01", "Shot00", "Shot01",
    "Shot02",  "Voice00", "Voice01", "Voice02",  "Voice03", "Voice04",     "Item01",
    "LevelUp", "Hit00",   "Get00",   "Pause00",  "Ok00",    "Cancel00",    "Select00",
    "Unknown",
};
