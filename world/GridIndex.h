// Which cell of a row of equal cells a coordinate falls in: the distance from
// the row's start over the cell size, truncated toward zero. Both forms work
// on the float first, so no position (huge, negative or NaN) is ever
// converted to an integer it does not fit.
#pragma once

#include <cmath>
#include <cstdint>

// The cell, or -1 when it lies outside 0 to count - 1.
inline int32_t gridIndex(float distance, float cellSize, uint32_t count)
{
    const float cell = std::trunc(distance / cellSize);
    if (!(cell >= 0.0f) || !(cell < static_cast<float>(count))) {
        return -1;
    }
    return static_cast<int32_t>(cell);
}

// The cell, clamped into 0 to count - 1 (NaN gives 0).
inline uint32_t clampedGridIndex(float distance, float cellSize, uint32_t count)
{
    const float cell = std::trunc(distance / cellSize);
    if (!(cell > 0.0f) || count == 0) {
        return 0;
    }
    if (cell >= static_cast<float>(count - 1)) {
        return count - 1;
    }
    return static_cast<uint32_t>(cell);
}
