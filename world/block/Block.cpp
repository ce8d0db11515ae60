#include "world/block/Block.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

namespace {

const BlockRow* rowOf(uint32_t type)
{
    const WorldContext* context = WorldContext::instance;
    return context && context->dataTables ? context->dataTables->getBlockRow(type) : nullptr;
}

HitBox hitBoxOf(const BlockRow* row)
{
    if (!row) {
        return HitBox{};
    }
    const float* b = row->hitBox;
    return HitBox{b[0], b[1], b[2], b[3], b[4], b[5]};
}

}  // namespace

namespace Block {

Block::Block(MassData* blockCell, const Vector3& at, uint32_t blockType, BlockKind blockKind,
             int32_t dropTableNumber)
    : Object(at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, hitBoxOf(rowOf(blockType)), DrawLayerId::Objects,
             ObjectCategory::Blocks, 0.0f),
      cell(blockCell),
      row(rowOf(blockType)),
      type(blockType),
      kind(blockKind),
      dropTable(dropTableNumber)
{
    if (row) {
        solid = row->solid;
        pushBounds = {row->pushBox[0], row->pushBox[1], row->pushBox[2], row->pushBox[3]};
        hitPoints = row->hitPoints;
        dropItem = row->dropItem;
    }
    WorldContext* context = WorldContext::instance;
    if (context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
}

Block::~Block()
{
    if (cell && cell->block == this) {
        cell->blockType = 0;
        cell->block = nullptr;
        cell->notifyNeighbours();
    }
    delete boxNode.get();
    boxNode.reset();
    delete chunkNode.get();
    chunkNode.reset();
    cell = nullptr;
    row = nullptr;
}

void Block::refreshLook()
{
}

void* allocate(size_t size)
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(size, context->getPool(ObjectCategory::Blocks)) : nullptr;
}

}  // namespace Block
