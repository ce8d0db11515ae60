#include "support/TestBlock.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

TestBlock::TestBlock(MassData& blockCell, uint32_t blockType, const std::array<float, 4>& blockColour)
    : Object(blockCell.centre, unitScale, Vector3{0.0f, 0.0f, 0.0f}, HitBox{-16, -16, 16, 16, 0, 32},
             DrawLayerId::Objects, ObjectCategory::Blocks, 0.0f),
      cell(&blockCell),
      type(blockType),
      colour(blockColour)
{
    if (WorldContext* context = WorldContext::instance; context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
}

TestBlock::~TestBlock()
{
    delete chunkNode.get();
    chunkNode.reset();
    if (cell && cell->blockType == type) {
        cell->blockType = 0;
    }
}

bool TestBlock::update()
{
    ++updates;
    return !breakNow;
}

void TestBlock::draw()
{
    Vector3 corners[4];
    makeCenteredQuad(corners, scale, angle, position, 32.0f, 32.0f, true);
    if (const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr) {
        addQuadPCTMMasked(layer->getVertices(), corners, colour.data(), texCoords.data(), mask.data());
    }
}
