// The broad phase of every contact and hit test. Over the same 32 x 64 chunk
// grid as the active chunk registry it keeps 8001 boxes: every chunk, every
// pair of neighbouring chunks (vertical, then horizontal) and every 2 x 2
// square. Each frame it is emptied, every moving or hittable object registers
// in the smallest box that holds its ground rectangle, and a query gathers
// one category from the boxes that share a chunk with the asker's box.
//
// A chunk's nine boxes and nine neighbours use the Direction8 numbering plus
// 8 for the chunk itself: 0 above (the vertical pair with the chunk above),
// 1 above right (the square in which the chunk is bottom-left), 2 right, 3
// below right (the square it heads), 4 below, 5 below left, 6 left, 7 above
// left, 8 the chunk's own box.
#pragma once

#include "engine/object/BoxNode.h"
#include "engine/object/ObjectCategory.h"
#include "engine/task/TaskList.h"
#include "world/registry/ChunkGrid.h"

#include <array>
#include <cstdint>
#include <memory>

class Object;
struct HitBox;
struct Vector3;

class ChunkAndBoxManager {
public:
    static constexpr uint32_t kColumns = ChunkGrid::kColumns;
    static constexpr uint32_t kRows = ChunkGrid::kRows;
    static constexpr uint32_t kChunkCount = ChunkGrid::kChunkCount;
    static constexpr uint32_t kSingleCount = kChunkCount;                        // 2048
    static constexpr uint32_t kVerticalPairCount = (kRows - 1) * kColumns;       // 2016
    static constexpr uint32_t kHorizontalPairCount = kRows * (kColumns - 1);     // 1984
    static constexpr uint32_t kSquareCount = (kRows - 1) * (kColumns - 1);       // 1953
    static constexpr uint32_t kFirstSingle = 0;
    static constexpr uint32_t kFirstVerticalPair = kFirstSingle + kSingleCount;              // 2048
    static constexpr uint32_t kFirstHorizontalPair = kFirstVerticalPair + kVerticalPairCount;  // 4064
    static constexpr uint32_t kFirstSquare = kFirstHorizontalPair + kHorizontalPairCount;      // 6048
    static constexpr uint32_t kBoxCount = kFirstSquare + kSquareCount;                         // 8001
    static constexpr uint32_t kNodeCount = 65533;
    static constexpr uint32_t kSlotCount = 9;
    static constexpr uint32_t kNoSlot = 9;   // findBox: no box holds the rectangle
    static constexpr int32_t kNone = -1;     // no such box or neighbour

    // Over the world rectangle left, top, right, bottom (x and z).
    ChunkAndBoxManager(float left, float top, float right, float bottom);
    virtual ~ChunkAndBoxManager();
    ChunkAndBoxManager(const ChunkAndBoxManager&) = delete;
    ChunkAndBoxManager& operator=(const ChunkAndBoxManager&) = delete;

    // Registers the object in the box that holds its ground rectangle and
    // returns the node, which the object keeps by handle. Null for no object,
    // category None, a position outside the grid (nothing is clamped here),
    // a rectangle no box holds, or a full node pool.
    BoxNode* add(Object* object);

    // The slot (0-8) of chunk c's box that holds the ground rectangle of the
    // box placed at the position, or kNoSlot.
    uint32_t findBox(uint32_t chunk, const Vector3& position, const HitBox& box) const;

    // Empties the list, then appends one ObjectNode per object of the
    // category registered in a box sharing a chunk with chunk's box in the
    // slot: 9 boxes around a single chunk, 15 around a pair, 25 around a
    // square, fewer at the grid's edges; row by row from the top, each row
    // left to right. Does nothing at all (the list is kept) for a null list,
    // a chunk past the grid, category None or slot 9; a slot whose box does
    // not exist leaves the list empty. A full result list keeps what fitted.
    void collect(TaskList* result, uint32_t chunk, ObjectCategory category, uint32_t slot) const;

    // Nulls every box's heads, then deletes every node.
    void clear();

    // The chunk's box (or neighbour chunk) in a slot, or kNone.
    int32_t getChunkBox(uint32_t chunk, uint32_t slot) const;
    int32_t getNeighbour(uint32_t chunk, uint32_t slot) const;
    const BoxRecord& getBox(uint32_t number) const { return boxes_[number]; }
    const TaskList& getNodes() const { return nodes_; }

private:
    // Boxes as lattice points: a single chunk (r, k) at (2k, 2r), its pair to
    // the right at (2k + 1, 2r), its pair below at (2k, 2r + 1), the square
    // it heads at (2k + 1, 2r + 1).
    static uint32_t boxAtLattice(uint32_t x, uint32_t y);
    void buildTables();

    ChunkGrid grid_;
    TaskList nodes_;
    std::unique_ptr<BoxRecord[]> boxes_;
    std::unique_ptr<std::array<int32_t, kSlotCount>[]> chunkBoxes_;
    std::unique_ptr<std::array<int32_t, kSlotCount>[]> chunkNeighbours_;
};
