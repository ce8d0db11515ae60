#include "world/block/Dirt.h"

#include "engine/graphics/QuadGeometry.h"
#include "world/map/MassData.h"

namespace Block {

namespace {

// By the north, east, south and west bits packed as 1, 2, 4, 8.
constexpr Dirt::Tiling kTilings[16] = {
    {0, 15},  {4, 13}, {1, 7},  {13, 5},  // -, N, E, NE
    {2, 14},  {6, 12}, {7, 6},  {10, 4},  // S, NS, ES, NES
    {3, 11},  {15, 9}, {5, 3},  {14, 1},  // W, NW, EW, NEW
    {9, 10},  {12, 8}, {8, 2},  {11, 0},  // SW, NSW, ESW, all
};

constexpr MassData::Neighbour kEdgeSides[4] = {MassData::South, MassData::North, MassData::West, MassData::East};
constexpr float kSortNudge = 0.01f;

}  // namespace

Dirt::Dirt(MassData* blockCell, const Vector3& at)
    : SolidTerrain(blockCell, at, BlockType::Dirt, Breaking{SoundEffectId::Crash01, ItemId::Dirt, HitSound::Attack})
{
    position.z += kSortNudge;
}

Dirt::Tiling Dirt::tilingOf(uint32_t sameTypeMask)
{
    const uint32_t packed = (sameTypeMask & 1u) | ((sameTypeMask >> 1) & 2u) | ((sameTypeMask >> 2) & 4u) |
                            ((sameTypeMask >> 3) & 8u);
    return kTilings[packed];
}

void Dirt::refreshLook()
{
    quads = {};
    texCoords = {};
    edges = 0;
    if (!cell) {
        return;
    }
    const auto sameType = [this](MassData::Neighbour side) {
        const MassData* next = cell->neighbours[side];
        return next && next->blockType == type;
    };
    const uint32_t around = (sameType(MassData::North) ? 1u : 0u) | (sameType(MassData::East) ? 4u : 0u) |
                          (sameType(MassData::South) ? 16u : 0u) | (sameType(MassData::West) ? 64u : 0u);
    const Tiling tiling = tilingOf(around);
    animEntry = tiling.entry;
    for (uint32_t k = 0; k < 4; ++k) {
        buildFrameQuad(quads[k].data(), nullptr, animEntry, k);
        buildFrameTexcoords(texCoords[k].data(), nullptr, animEntry, k);
    }
    // The entry holds one step per edge of its table mask, counted from 4
    // in the order south, north, west, east, even for edges left out here.
    uint32_t step = 4;
    for (uint32_t e = 0; e < 4; ++e) {
        const auto bit = static_cast<uint8_t>(1u << e);
        if (!(tiling.edges & bit)) {
            continue;
        }
        const uint32_t thisStep = step++;
        if (solidAt(cell->neighbours[kEdgeSides[e]])) {
            continue;
        }
        edges |= bit;
        buildFrameQuad(quads[4 + e].data(), nullptr, animEntry, thisStep);
        buildFrameTexcoords(texCoords[4 + e].data(), nullptr, animEntry, thisStep);
    }
}

void Dirt::draw()
{
    drawQuarters(quads.data(), texCoords.data());
    VertexData<VERTEX_PCTM>* batch = batchOf(*this, drawLayer);
    const Colour plain{1.0f, 1.0f, 1.0f, alpha};
    for (uint32_t e = 0; e < 4; ++e) {
        if (edges & (1u << e)) {
            addQuadPCTMMasked(batch, quads[4 + e].data(), plain.data(), texCoords[4 + e].data(), mask.data());
        }
    }
    drawBoxQuad(*this, hitBoxQuad);
}

}  // namespace Block
