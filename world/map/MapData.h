// The world map: 128 columns by 256 rows of 32-unit cells on the ground
// plane, row-major, each knowing its neighbours; the map's own random
// generator and the seed of the current map. Built once with the world,
// filled by generate when a game begins and emptied by reset when it ends.
#pragma once

#include "engine/util/Random.h"
#include "engine/util/Vector3.h"
#include "world/map/MassData.h"

#include <cstdint>
#include <memory>

class MapData {
public:
    static constexpr uint32_t kColumns = 128;
    static constexpr uint32_t kRows = 256;
    static constexpr uint32_t kCellCount = kColumns * kRows;
    static constexpr float kCellSize = 32.0f;

    // Every cell with its index, column, row, centre and neighbours, empty.
    // The generator is left unseeded.
    MapData();
    virtual ~MapData();
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;

    // Builds a world from the seed, drawing only from the map's generator.
    virtual void generate(uint32_t seed) = 0;
    // Empties every cell (the objects themselves go with their pools), sets
    // the seed to 0 and seeds the generator with 0.
    virtual void reset();

    // Whether the cell under the position has its first cover counter set.
    // A position outside the map is not covered.
    bool isCovered(const Vector3& position) const;

    // Null past the last cell or outside the grid.
    MassData* getCell(uint32_t index) const;
    MassData* getCell(uint32_t column, uint32_t row) const;
    // The cell under a ground position (x, z), or null outside the map.
    MassData* cellAt(float x, float z) const;

    Random& getRandom() { return random_; }
    uint32_t getSeed() const { return seed_; }
    // (4096, 0, 8192) and (128, 0, 256).
    const Vector3& getWorldSize() const { return worldSize_; }
    const Vector3& getCellCounts() const { return cellCounts_; }
    uint32_t getColumns() const { return columns_; }
    uint32_t getRows() const { return rows_; }
    // 0 when the cells could not be allocated.
    uint32_t getCellCount() const { return cellCount_; }

protected:
    void setSeed(uint32_t seed) { seed_ = seed; }

private:
    std::unique_ptr<MassData[]> cells_;
    Random random_;
    uint32_t seed_ = 0;
    Vector3 worldSize_;
    Vector3 cellCounts_;
    uint32_t columns_ = kColumns;
    uint32_t rows_ = kRows;
    uint32_t cellCount_ = 0;
};
