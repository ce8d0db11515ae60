/*
 * Holds the grid of cells a map is built on and turns indices, column and row pairs, or ground
 * positions into cells. The constructor fixes each cell's place and neighbour links once; reset
 * clears only contents, so those links survive from game to game. Lookups end in getCell by index,
 * whose check against cellCount_ also covers a failed allocation.
 */
#include "world/map/MapData.h"

#include "world/GridIndex.h"

#include <new>

namespace {

// Column and row steps to the neighbours, north first and clockwise.
constexpr int32_t kColumnStep[MassData::kNeighbourCount] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kRowStep[MassData::kNeighbourCount] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

MapData::MapData()
    : cells_(new (std::nothrow) MassData[kCellCount]),
      worldSize_{static_cast<float>(kColumns) * kCellSize, 0.0f, static_cast<float>(kRows) * kCellSize},
      cellCounts_{static_cast<float>(kColumns), 0.0f, static_cast<float>(kRows)}
{
    // cellCount_ is still 0 here, so getCell gives null for every index and reset has nothing to
    // walk.
    if (!cells_) {
        return;
    }
    cellCount_ = kCellCount;
    for (uint32_t i = 0; i < kCellCount; ++i) {
        MassData& cell = cells_[i];
        cell.index = i;
        // Row-major: index 130 is column 2, row 1, with its centre at (80, 0, 48).
        cell.column = i % kColumns;
        cell.row = i / kColumns;
        cell.centre = Vector3{static_cast<float>(cell.column) * kCellSize + kCellSize / 2.0f, 0.0f,
                              static_cast<float>(cell.row) * kCellSize + kCellSize / 2.0f};
        for (uint32_t n = 0; n < MassData::kNeighbourCount; ++n) {
            // Signed 64-bit steps let column 0 minus 1 become -1 and fail the check below instead
            // of wrapping to a huge unsigned value.
            const int64_t c = int64_t{cell.column} + kColumnStep[n];
            const int64_t r = int64_t{cell.row} + kRowStep[n];
            const bool inside = c >= 0 && c < kColumns && r >= 0 && r < kRows;
            cell.neighbours[n] = inside ? &cells_[static_cast<uint32_t>(r) * kColumns + static_cast<uint32_t>(c)] : nullptr;
        }
    }
}

MapData::~MapData() = default;

void MapData::reset()
{
    for (uint32_t i = 0; i < cellCount_; ++i) {
        cells_[i].clearContents();
    }
    seed_ = 0;
    random_.seed(0);
}

MassData* MapData::getCell(uint32_t index) const
{
    return index < cellCount_ ? &cells_[index] : nullptr;
}

MassData* MapData::getCell(uint32_t column, uint32_t row) const
{
    // The column needs its own check: column 128 of row 0 would otherwise give index 128, the
    // first cell of row 1.
    return column < columns_ && row < rows_ ? getCell(row * columns_ + column) : nullptr;
}

MassData* MapData::cellAt(float x, float z) const
{
    // Truncated toward zero, then each range-checked on its own: a small
    // negative x is still column 0, and nothing outside wraps into another row.
    const int32_t column = gridIndex(x, kCellSize, columns_);
    const int32_t row = gridIndex(z, kCellSize, rows_);
    if (column < 0 || row < 0) {
        return nullptr;
    }
    return getCell(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
}

bool MapData::isCovered(const Vector3& position) const
{
    const MassData* cell = cellAt(position.x, position.z);
    return cell && cell->coverCount != 0;
}
