/*
 * Works out a mineral's quads and whether its front shows from the cell to the south, then submits
 * what was stored, without looking at the neighbours again while drawing.
 */
#include "world/block/Mineral.h"

#include "engine/graphics/QuadGeometry.h"
#include "world/map/MassData.h"

namespace Block {

void Mineral::refreshLook()
{
    quads = {};
    texCoords = {};
    // Null counts as not solid, so a block without a southern neighbour shows its front.
    frontFace = !solidAt(cell ? cell->neighbours[MassData::South] : nullptr);
    for (uint32_t k = 0; k < 4; ++k) {
        buildFrameQuad(quads[k].data(), nullptr, 0, k);
        buildFrameTexcoords(texCoords[k].data(), nullptr, 0, k);
    }
    if (frontFace) {
        buildFrameQuad(quads[kFrontStep].data(), nullptr, 0, kFrontStep);
        buildFrameTexcoords(texCoords[kFrontStep].data(), nullptr, 0, kFrontStep);
    }
}

void Mineral::draw()
{
    drawQuarters(quads.data(), texCoords.data());
    // Has to follow drawQuarters, which has just written the flash into mask[3] for this quad to
    // reuse.
    if (frontFace) {
        const Colour plain{1.0f, 1.0f, 1.0f, alpha};
        addQuadPCTMMasked(batchOf(*this, drawLayer), quads[kFrontStep].data(), plain.data(),
                          texCoords[kFrontStep].data(), mask.data());
    }
    drawBoxQuad(*this, hitBoxQuad);
}

}  // namespace Block
