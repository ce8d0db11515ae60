/*
 * Free functions without state of their own: they read or change the block, cell or flash handed
 * to them. The drawing helpers find their batch through the object's world, and throwItem takes
 * its random numbers from the world context.
 */
#include "world/block/BlockParts.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"
#include "items/ItemFactory.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <algorithm>

namespace Block {

float lightFactor(uint32_t level)
{
    static constexpr float kFactors[9] = {0.0f, 0.05f, 0.1f, 0.3f, 0.8f, 0.9f, 0.95f, 0.985f, 1.0f};
    // The level is unsigned, so this one test keeps the index within the nine entries.
    return level < 9 ? kFactors[level] : 0.0f;
}

void fadeFlash(float& flash)
{
    // A flash of 0.8 goes 0.65, 0.5, 0.35, 0.2, 0.05 and reaches 0 on the sixth call, where the
    // clamp stops it.
    flash = std::max(0.0f, flash - 0.15f);
}

Corners boxQuad(const Block& block)
{
    Corners quad{};
    const HitBox& b = block.box;
    // The pivot counts from the rectangle's corner, hence the negated minimum: a box from -8 to 8
    // is 16 wide with its pivot at 8.
    makeQuadWithPivot(quad.data(), block.scale, 0.0f, block.position, -b.minX, -b.minZ, b.maxX - b.minX,
                      b.maxZ - b.minZ, true);
    return quad;
}

VertexData<VERTEX_PCTM>* batchOf(const Object& object, DrawLayerId layer)
{
    const DrawLayer* drawLayer = object.world ? object.world->getDrawLayer(layer) : nullptr;
    return drawLayer ? drawLayer->getVertices() : nullptr;
}

void drawBoxQuad(const Object& object, const Corners& quad)
{
    addQuadPCTM(batchOf(object, DrawLayerId::HitBoxes), quad.data(), kBoxColour.data());
}

void addCover(MassData* cell, bool fromAbove)
{
    if (cell) {
        ++cell->coverCount;
        if (fromAbove) {
            ++cell->coverAboveCount;
        }
    }
}

void removeCover(MassData* cell, bool fromAbove)
{
    if (!cell) {
        return;
    }
    if (cell->coverCount > 0) {
        --cell->coverCount;
    }
    if (fromAbove && cell->coverAboveCount > 0) {
        --cell->coverAboveCount;
    }
}

void throwItem(ItemId id, const Vector3& from)
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->random) {
        return;
    }
    Random& random = *context->random;
    // Drawn in separate statements because the order of evaluation inside the call's argument list
    // would be unspecified.
    const float yaw = random.nextFloat(360.0f);
    const float pitch = random.nextFloat(60.0f) - 65.0f;
    const float speed = random.nextFloat(3.0f) + 2.0f;
    Item::create(id, from, speed, 1, yaw, pitch);
}

}  // namespace Block
