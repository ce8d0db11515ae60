/*
 * Keeps the cover and lighting state of the world in step with the life of a solid block. The
 * constructor covers three cells and marks the light as stale, and the destructor undoes the same
 * three and marks it again. In between, update moves the fade and the flash that drawQuarters
 * turns into vertex colour and mask, until the hit points run out and it returns false.
 */
#include "world/block/SolidTerrain.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/ChunkNode.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

#include <algorithm>

namespace Block {

namespace {

void markLightingDirty()
{
    // The world may not exist while blocks come or go, in which case there is nothing to mark.
    if (WorldContext* context = WorldContext::instance) {
        context->lightingDirty = true;
    }
}

}  // namespace

SolidTerrain::SolidTerrain(MassData* blockCell, const Vector3& at, BlockType blockType, const Breaking& breaking)
    : Block(blockCell, at, toIndex(blockType), BlockKind::Solid, -1), breaking_(breaking)
{
    markLightingDirty();
    if (cell) {
        // Both pointers are stored so that the destructor releases exactly the cells covered here;
        // near the southern edge one or both stay null.
        southCell = cell->neighbours[MassData::South];
        farSouthCell = southCell ? southCell->neighbours[MassData::South] : nullptr;
    }
    addCover(cell, false);
    addCover(southCell, true);
    addCover(farSouthCell, true);
    hitBoxQuad = boxQuad(*this);
}

SolidTerrain::~SolidTerrain()
{
    // Cells and flags must match the constructor's calls one for one, or cover would be left
    // behind after the block is gone.
    removeCover(cell, false);
    removeCover(southCell, true);
    removeCover(farSouthCell, true);
    markLightingDirty();
}

bool SolidTerrain::update()
{
    ++frameCounter;
    if (hitPoints > 0) {
        const auto* node = static_cast<const ChunkNode*>(chunkNode.get());
        const bool near = node && node->chunk && node->chunk->near;
        // Fewer than two walls north of it: it stands at the front.
        if (near && cell && cell->coverAboveCount < 2) {
            // At 0.001 a step, going from 1 to 0.9 takes about 100 updates, and the way back as
            // many.
            alpha = std::max(kFadedAlpha, alpha - kFadeStep);
        } else {
            alpha = std::min(1.0f, alpha + kFadeStep);
        }
        fadeFlash(flash);
        return true;
    }
    if (WorldContext* context = WorldContext::instance) {
        context->playSound(breaking_.sound);
    }
    spawnCrashParticles(5, 4.0f, 2.0f);
    spawnCrashParticles(5, 2.0f, 2.0f);
    dropItems(60.0f, -65.0f, 3.0f, 2.0f);
    throwItem(breaking_.extraItem, position);
    return false;
}

void SolidTerrain::onAttacked(AttackCollision& attack)
{
    takeStandardHit(attack, breaking_.hitSound);
}

void SolidTerrain::drawQuarters(const Corners* quads, const TexCoords* texCoords)
{
    // Written before the loop because each quad, and Mineral's front face afterwards, reads this
    // mask.
    mask[3] = flash;
    VertexData<VERTEX_PCTM>* batch = batchOf(*this, drawLayer);
    for (uint32_t k = 0; k < 4; ++k) {
        const float f = lightFactor(light[k]);
        const Colour lit{f, f, f, alpha};
        addQuadPCTMMasked(batch, quads[k].data(), lit.data(), texCoords[k].data(), mask.data());
    }
}

bool SolidTerrain::solidAt(const MassData* side)
{
    // A missing cell and a cell without a block both answer false.
    return side && side->block && side->block->kind == BlockKind::Solid;
}

}  // namespace Block
