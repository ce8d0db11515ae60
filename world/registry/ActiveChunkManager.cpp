/*
 * Files objects by chunk and category so that a pass can gather just those in a window of chunks.
 * An object enters through add, follow moves its registration once it has crossed into another
 * chunk, and collect reads the window that setActiveRange last chose.
 */
#include "world/registry/ActiveChunkManager.h"

#include "engine/object/Object.h"

#include <new>

ActiveChunkManager::ActiveChunkManager(float left, float top, float right, float bottom)
    : grid_(left, top, right, bottom),
      nodes_(kChunkNodeSlotSize, kNodeCount),
      chunks_(new (std::nothrow) ChunkRecord[kChunkCount])
{
    if (!chunks_) {
        return;
    }
    for (uint32_t i = 0; i < kChunkCount; ++i) {
        chunks_[i].index = i;
    }
}

// chunks_ is declared after nodes_ and would be destroyed before it, so the nodes are cleared here
// while their chunks still exist.
ActiveChunkManager::~ActiveChunkManager()
{
    // The nodes point into the chunks, so they go first.
    clear();
}

ChunkNode* ActiveChunkManager::add(Object* object)
{
    if (!object || !chunks_) {
        return nullptr;
    }
    const uint32_t category = categoryIndex(object->category);
    if (category == kObjectCategoryCount) {
        return nullptr;
    }
    // Clamping keeps the index in range even for a position outside the world.
    ChunkRecord& chunk = chunks_[chunkIndexAt(object->position.x, object->position.z)];
    return chunk.link(nodes_, category, &chunk, object);
}

bool ActiveChunkManager::follow(CTask& node, Object* object)
{
    auto* registered = node.getAs<ChunkNode>();
    if (!registered || !registered->chunk || !object) {
        return false;
    }
    if (chunkIndexAt(object->position.x, object->position.z) == registered->chunk->index) {
        return true;
    }
    delete registered;
    // add may return null, so the true below means the old registration is gone, not that a new
    // one exists.
    node.set(add(object));
    return true;
}

void ActiveChunkManager::setActiveRange(float left, float top, float right, float bottom)
{
    // A span is last minus first, one less than the count: in a grid starting at 0, left 100 and
    // right 700 give columns 0 to 5 and span 5.
    firstColumn_ = grid_.clampedColumn(left);
    firstRow_ = grid_.clampedRow(top);
    const uint32_t lastColumn = grid_.clampedColumn(right);
    const uint32_t lastRow = grid_.clampedRow(bottom);
    // A reversed rectangle gives a range of one chunk, never a span that
    // wraps past the grid.
    columnSpan_ = lastColumn > firstColumn_ ? lastColumn - firstColumn_ : 0;
    rowSpan_ = lastRow > firstRow_ ? lastRow - firstRow_ : 0;
}

void ActiveChunkManager::markNear(float x, float z)
{
    if (!chunks_) {
        return;
    }
    // Signed, so two steps left of column 0 give -2 and are skipped. At most 21 chunks are marked;
    // around chunk 0 it is 8.
    const int32_t column = static_cast<int32_t>(grid_.clampedColumn(x));
    const int32_t row = static_cast<int32_t>(grid_.clampedRow(z));
    for (int32_t dr = -2; dr <= 2; ++dr) {
        for (int32_t dc = -2; dc <= 2; ++dc) {
            const bool corner = (dr == -2 || dr == 2) && (dc == -2 || dc == 2);
            const int32_t r = row + dr;
            const int32_t c = column + dc;
            if (corner || r < 0 || r >= static_cast<int32_t>(kRows) || c < 0 || c >= static_cast<int32_t>(kColumns)) {
                continue;
            }
            chunks_[static_cast<uint32_t>(r) * kColumns + static_cast<uint32_t>(c)].near = true;
        }
    }
}

void ActiveChunkManager::clearNear()
{
    if (!chunks_) {
        return;
    }
    // Walks the range as it is now: a mark that setActiveRange has since left outside stays set
    // until clear, or until clearNear runs over a range covering it.
    for (uint32_t r = firstRow_; r <= firstRow_ + rowSpan_; ++r) {
        for (uint32_t c = firstColumn_; c <= firstColumn_ + columnSpan_; ++c) {
            chunks_[r * kColumns + c].near = false;
        }
    }
}

void ActiveChunkManager::clear()
{
    if (chunks_) {
        for (uint32_t i = 0; i < kChunkCount; ++i) {
            chunks_[i].heads.fill(nullptr);
            chunks_[i].near = false;
        }
    }
    nodes_.clear();
}

void ActiveChunkManager::collect(TaskList* result, ObjectCategory category) const
{
    if (!result) {
        return;
    }
    // Emptied before the checks, so an invalid category gives an empty list, not the previous
    // result.
    result->clear();
    const uint32_t c = categoryIndex(category);
    if (c == kObjectCategoryCount || !chunks_) {
        return;
    }
    for (uint32_t r = firstRow_; r <= firstRow_ + rowSpan_; ++r) {
        for (uint32_t k = firstColumn_; k <= firstColumn_ + columnSpan_; ++k) {
            if (!chunks_[r * kColumns + k].appendRun(*result, c)) {
                return;
            }
        }
    }
}
