// The game's sound effects in table order; None plays nothing.
#pragma once

#include <cstdint>

// The value is used directly as a row index, so the order must match the effect table. None must
// stay last, because its value, 28, is the count.
enum class SoundEffectId : int32_t {
    Guard00,
    Jab00,
    Crash00,
    Crash01,
    Gun00,
    Gun01,
    Gun02,
    Gun03,
    Bullet00,
    Bullet01,
    Explosion00,
    Explosion01,
    Shot00,
    Shot01,
    Shot02,
    Voice00,
    Voice01,
    Voice02,
    Voice03,
    Voice04,
    Item00,
    LevelUp,
    Hit00,
    Get00,
    Pause00,
    Ok00,
    Cancel00,
    Select00,
    None,
};

constexpr int32_t SoundEffectCount = static_cast<int32_t>(SoundEffectId::None);
