/*
 * Builds a block at its cell's centre whose public fields steer it: breakNow ends it at its next
 * update, and the colour, mask and texture coordinates go into the quad it draws.
 */
#include "support/TestBlock.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"
#include "world/map/MassData.h"

TestBlock::TestBlock(MassData& blockCell, uint32_t blockType, const std::array<float, 4>& blockColour)
    : Block(&blockCell, blockCell.centre, blockType, BlockKind::None, -1), colour(blockColour)
{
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
    // Without a world or a matching layer, nothing is drawn.
    if (const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr) {
        addQuadPCTMMasked(layer->getVertices(), corners, colour.data(), texCoords.data(), mask.data());
    }
}
