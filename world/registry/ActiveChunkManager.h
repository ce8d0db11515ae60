// The world cut into 32 x 64 chunks of 128 x 128 units. For every chunk and
// object category it keeps the objects standing there, so each frame's
// update passes visit only the chunks around the player (the active range)
// and the rest of the world stands still. It also marks the chunks nearest
// the player.
#pragma once

#include "engine/object/ChunkNode.h"
#include "engine/object/ObjectCategory.h"
#include "engine/task/CTask.h"
#include "engine/task/TaskList.h"
#include "world/registry/ChunkGrid.h"

#include <cstdint>
#include <memory>

class Object;

class ActiveChunkManager {
public:
    static constexpr uint32_t kColumns = ChunkGrid::kColumns;
    static constexpr uint32_t kRows = ChunkGrid::kRows;
    static constexpr uint32_t kChunkCount = ChunkGrid::kChunkCount;
    static constexpr uint32_t kNodeCount = 65533;

    // Over the world rectangle left, top, right, bottom (x and z).
    ActiveChunkManager(float left, float top, float right, float bottom);
    virtual ~ActiveChunkManager();
    ActiveChunkManager(const ActiveChunkManager&) = delete;
    ActiveChunkManager& operator=(const ActiveChunkManager&) = delete;

    // Registers the object in the chunk under its position (clamped into the
    // grid) and returns the node, which the object keeps by handle; deleting
    // the node ends the registration. Null for no object, category None or a
    // full node pool: such an object is never collected.
    ChunkNode* add(Object* object);

    // Keeps the registration held by the handle under the object's position:
    // in another chunk the old node goes and the object is registered again
    // (the handle is left empty when that fails). False, nothing changed,
    // when the handle holds no live registration.
    bool follow(CTask& node, Object* object);

    // The chunks under the rectangle's top-left and bottom-right corners, each
    // clamped into the grid, become the first and last of the active range.
    void setActiveRange(float left, float top, float right, float bottom);
    // Marks the chunk under the position and those within two rows and two
    // columns of it, less the four corners of that square.
    void markNear(float x, float z);
    // Clears the mark of every chunk of the active range.
    void clearNear();
    // Nulls every head and mark, then deletes every node.
    void clear();

    // Empties the list, then appends one ObjectNode per object of the
    // category registered in the active range: by chunk in row-major order,
    // within a chunk the first registered, then the later ones newest first.
    // A full result list keeps what fitted. Nothing for a null list.
    void collect(TaskList* result, ObjectCategory category) const;

    // The chunk of a position, clamped into the grid.
    uint32_t chunkIndexAt(float x, float z) const { return grid_.clampedRow(z) * kColumns + grid_.clampedColumn(x); }

    const ChunkRecord& getChunk(uint32_t index) const { return chunks_[index]; }
    // The world rectangle the chunks cover.
    const ChunkGrid& getGrid() const { return grid_; }
    uint32_t getFirstRow() const { return firstRow_; }
    uint32_t getFirstColumn() const { return firstColumn_; }
    uint32_t getRowSpan() const { return rowSpan_; }
    uint32_t getColumnSpan() const { return columnSpan_; }
    const TaskList& getNodes() const { return nodes_; }

private:
    ChunkGrid grid_;
    // The active range: rows firstRow_ to firstRow_ + rowSpan_ and columns
    // firstColumn_ to firstColumn_ + columnSpan_, both inclusive.
    uint32_t rowSpan_ = 0;
    uint32_t columnSpan_ = 0;
    uint32_t firstColumn_ = 0;
    uint32_t firstRow_ = 0;
    TaskList nodes_;
    std::unique_ptr<ChunkRecord[]> chunks_;
};
