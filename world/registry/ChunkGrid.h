// The grid both spatial registries share: the world rectangle cut into 32
// columns by 64 rows of chunks (128 x 128 units over the 4096 x 8192 map).
#pragma once

#include "world/GridIndex.h"

#include <cstdint>

struct ChunkGrid {
    static constexpr uint32_t kColumns = 32;
    static constexpr uint32_t kRows = 64;
    static constexpr uint32_t kChunkCount = kColumns * kRows;

    // Over the world rectangle left, top, right, bottom (x and z).
    ChunkGrid(float left, float top, float right, float bottom)
        : width(right - left),
          height(bottom - top),
          originX(left),
          originZ(top),
          chunkWidth(width / static_cast<float>(kColumns)),
          chunkHeight(height / static_cast<float>(kRows))
    {
    }

    // The column and row of a position, clamped into the grid.
    uint32_t clampedColumn(float x) const { return clampedGridIndex(x - originX, chunkWidth, kColumns); }
    uint32_t clampedRow(float z) const { return clampedGridIndex(z - originZ, chunkHeight, kRows); }
    // The chunk under a position, or -1 outside the grid.
    int32_t chunkAt(float x, float z) const
    {
        const int32_t column = gridIndex(x - originX, chunkWidth, kColumns);
        const int32_t row = gridIndex(z - originZ, chunkHeight, kRows);
        return column < 0 || row < 0 ? -1 : row * static_cast<int32_t>(kColumns) + column;
    }

    float width;
    float height;
    float originX;
    float originZ;
    float chunkWidth;
    float chunkHeight;
};
