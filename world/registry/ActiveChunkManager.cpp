#include "world/registry/ActiveChunkManager.h"

#include "engine/object/Object.h"
#include "engine/object/ObjectNode.h"
#include "world/GridIndex.h"

#include <new>

ActiveChunkManager::ActiveChunkManager(float left, float top, float right, float bottom)
    : width_(right - left),
      height_(bottom - top),
      originX_(left),
      originZ_(top),
      chunkWidth_(width_ / static_cast<float>(kColumns)),
      chunkHeight_(height_ / static_cast<float>(kRows)),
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

ActiveChunkManager::~ActiveChunkManager()
{
    // The nodes point into the chunks, so they go first.
    clear();
}

uint32_t ActiveChunkManager::columnAt(float x) const
{
    return clampedGridIndex(x - originX_, chunkWidth_, kColumns);
}

uint32_t ActiveChunkManager::rowAt(float z) const
{
    return clampedGridIndex(z - originZ_, chunkHeight_, kRows);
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
    ChunkRecord& chunk = chunks_[chunkIndexAt(object->position.x, object->position.z)];
    ChunkNode*& head = chunk.heads[category];
    if (head) {
        // Behind the head, so the chunk's run stays in one piece.
        return TaskList::createAfter<ChunkNode>(&nodes_, head, &chunk, object);
    }
    head = TaskList::createBack<ChunkNode>(&nodes_, &chunk, object);
    return head;
}

void ActiveChunkManager::setActiveRange(float left, float top, float right, float bottom)
{
    firstColumn_ = columnAt(left);
    firstRow_ = rowAt(top);
    const uint32_t lastColumn = columnAt(right);
    const uint32_t lastRow = rowAt(bottom);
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
    const int32_t column = static_cast<int32_t>(columnAt(x));
    const int32_t row = static_cast<int32_t>(rowAt(z));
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
    result->clear();
    const uint32_t c = categoryIndex(category);
    if (c == kObjectCategoryCount || !chunks_) {
        return;
    }
    for (uint32_t r = firstRow_; r <= firstRow_ + rowSpan_; ++r) {
        for (uint32_t k = firstColumn_; k <= firstColumn_ + columnSpan_; ++k) {
            const ChunkRecord& chunk = chunks_[r * kColumns + k];
            for (const ChunkNode* node = chunk.heads[c];
                 node && node->chunk == &chunk && node->object && categoryIndex(node->object->category) == c;
                 node = static_cast<const ChunkNode*>(node->getNext())) {
                if (!TaskList::createBack<ObjectNode>(result, node->object)) {
                    return;
                }
            }
        }
    }
}
