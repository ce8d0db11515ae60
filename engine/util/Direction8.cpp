/*
 * Turns an angle or a mask of held buttons into one of the eight directions. Both functions are
 * stateless, and only the button path can give None.
 */
#include "engine/util/Direction8.h"

#include "engine/util/MathUtil.h"

#include <cmath>

Direction8 directionFromAngle(float angle)
{
    // Converting a non-finite value to an integer is undefined.
    if (!std::isfinite(angle)) {
        return Direction8::Up;
    }
    const float wrapped = modFloat(angle);
    auto sector = static_cast<uint32_t>(wrapped / 45.0f);
    // For 350 the division gives sector 7 with 35 left over, so it steps up to 8, which the modulo
    // below brings back to 0, Up. A wrapped value of exactly 360 lands on 8 as well.
    if (std::fmod(wrapped, 45.0f) >= 22.5f) {
        ++sector;
    }
    return static_cast<Direction8>(sector % 8);
}

Direction8 directionFromInputBits(uint32_t bits)
{
    const bool up = (bits & kInputUp) != 0;
    const bool down = (bits & kInputDown) != 0;
    const bool left = (bits & kInputLeft) != 0;
    const bool right = (bits & kInputRight) != 0;
    // -1, 0, 1 per axis once opposite buttons have cancelled.
    const int vertical = (down ? 1 : 0) - (up ? 1 : 0);
    const int horizontal = (right ? 1 : 0) - (left ? 1 : 0);
    static constexpr Direction8 kTable[3][3] = {
        {Direction8::UpLeft, Direction8::Up, Direction8::UpRight},
        {Direction8::Left, Direction8::None, Direction8::Right},
        {Direction8::DownLeft, Direction8::Down, Direction8::DownRight},
    };
    return kTable[vertical + 1][horizontal + 1];
}
