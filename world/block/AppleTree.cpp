/*
 * Keeps a ring of leaf blocks around a tree block. The constructor covers the tree's cells, builds
 * its fixed quads and tries the twelve spots of kSpots, each resolved to a cell by spotCell and
 * filled by placeLeaf. update runs the regrowth count, which a falling leaf sets back to 0, and
 * regrowLeaf fills one spot when the count reaches its end. Once the hit points are gone, update
 * throws the wood and answers false, and Block::updateAll deletes the tree.
 */
#include "world/block/AppleTree.h"

#include "engine/graphics/QuadGeometry.h"
#include "items/ItemFactory.h"
#include "world/WorldContext.h"
#include "world/block/AppleTreeLeaf.h"
#include "world/block/BlockType.h"
#include "world/map/MassData.h"

#include <new>

namespace Block {

namespace {

// One place for a leaf, given as a direction from the tree and whether to take that direction once
// or twice.
struct Spot {
    MassData::Neighbour near;  // the cell beside the tree
    bool beyond;               // the cell past it, same way
    float zNudge;              // orders leaves drawn at one depth
};

// The index is the spot number. Spots 0 to 3 are the near cells, the even ones from 4 on go two
// cells out, and the odd ones from 5 on are the diagonals.
constexpr Spot kSpots[AppleTree::kSpotCount] = {
    {MassData::North, false, 0.0f},       {MassData::East, false, -0.001f},
    {MassData::South, false, 0.0f},       {MassData::West, false, -0.001f},
    {MassData::North, true, 0.0f},        {MassData::NorthEast, false, -0.001f},
    {MassData::East, true, -0.002f},      {MassData::SouthEast, false, -0.001f},
    {MassData::South, true, 0.0f},        {MassData::SouthWest, false, -0.001f},
    {MassData::West, true, -0.002f},      {MassData::NorthWest, false, -0.001f},
};

// Each order names all twelve spots once. Order counts when the block pool runs short, since the
// earlier spots get the remaining slots.
constexpr uint32_t kPlacingOrder[AppleTree::kSpotCount] = {0, 4, 1, 6, 2, 8, 3, 10, 5, 7, 9, 11};
constexpr uint32_t kRegrowthOrder[AppleTree::kSpotCount] = {0, 1, 2, 3, 5, 7, 9, 11, 4, 6, 8, 10};

}  // namespace

// The -1 names no drop table; the tree throws its wood in update and does not call dropItems.
AppleTree::AppleTree(MassData* blockCell, const Vector3& at)
    : Block(blockCell, at, toIndex(BlockType::AppleTree), BlockKind::Container, -1)
{
    // Both pointers stay null past the southern edge of the map. They are kept so that the
    // destructor takes back exactly the cover added here.
    if (cell) {
        southCell = cell->neighbours[MassData::South];
        farSouthCell = southCell ? southCell->neighbours[MassData::South] : nullptr;
    }
    addCover(cell, false);
    addCover(southCell, false);
    addCover(farSouthCell, false);
    buildFrameQuad(trunkQuad.data(), nullptr, 0, 0);
    buildFrameQuad(crownQuad.data(), nullptr, 1, 0);
    buildFrameTexcoords(trunkTexCoords.data(), nullptr, 0, 0);
    buildFrameTexcoords(crownTexCoords.data(), nullptr, 1, 0);
    hitBoxQuad = boxQuad(*this);
    // A far spot's cell is missing whenever its near one is.
    for (const uint32_t spot : kPlacingOrder) {
        placeLeaf(spotCell(spot), spot, spotHeight(spot));
    }
}

AppleTree::~AppleTree()
{
    // Has to happen here, because the Block destructor that runs next sets cell to null.
    removeCover(cell, false);
    removeCover(southCell, false);
    removeCover(farSouthCell, false);
}

MassData* AppleTree::spotCell(uint32_t spot) const
{
    if (!cell || spot >= kSpotCount) {
        return nullptr;
    }
    // Spot 5 is the north-east neighbour itself. Spot 6 is east and beyond, so it takes the east
    // neighbour of the east neighbour.
    MassData* near = cell->neighbours[kSpots[spot].near];
    if (!kSpots[spot].beyond || !near) {
        return near;
    }
    return near->neighbours[kSpots[spot].near];
}

bool AppleTree::placeLeaf(MassData* leafCell, uint32_t spot, float height)
{
    if (!leafCell || spot >= kSpotCount || leafCell->blockType != 0) {
        return false;
    }
    const Vector3 at{leafCell->centre.x, height, leafCell->centre.z + kSpots[spot].zNudge};
    if (void* slot = allocate(sizeof(AppleTreeLeaf))) {
        auto* leaf = new (slot) AppleTreeLeaf(leafCell, at, this);
        // The leaf's constructor does not enter it in the cell, so it is done here. Without it the
        // spot would still look free and be planted again; the Block destructor clears both fields
        // when the leaf goes.
        leafCell->blockType = leaf->type;
        leafCell->block = leaf;
    }
    // A full pool leaves the cell empty, but the spot counts as tried.
    return true;
}

void AppleTree::regrowLeaf()
{
    // Blocked spots and those off the map are passed over. A full pool also ends the search, since
    // placeLeaf then answers true, and the next try comes a whole period later.
    for (const uint32_t spot : kRegrowthOrder) {
        MassData* leafCell = spotCell(spot);
        if (leafCell && placeLeaf(leafCell, spot, spotHeight(spot))) {
            return;
        }
    }
}

bool AppleTree::update()
{
    ++frameCounter;
    // Runs from 0 to 7199 and wraps. The last value triggers the regrowth below, so each round
    // brings back one leaf at most.
    regrowth = (regrowth + 1) % kRegrowthPeriod;
    if (hitPoints <= 0) {
        WorldContext* context = WorldContext::instance;
        if (context) {
            context->playSound(SoundEffectId::Crash00);
        }
        spawnCrashParticles(5, 4.0f, 2.0f);
        spawnCrashParticles(5, 2.0f, 2.0f);
        // The wood comes down the whole trunk.
        if (context && context->random) {
            Random& random = *context->random;
            // The first piece starts at the tree's own height, the others at 32, 64 and 96.
            for (uint32_t i = 0; i < kWoodCount; ++i) {
                const Vector3 from{position.x, i == 0 ? position.y : kWoodSpacing * static_cast<float>(i),
                                   position.z};
                // Drawn in separate statements to fix the order of the random numbers; as
                // arguments of one call their order would be left to the compiler.
                const float yaw = random.nextFloat(360.0f);
                const float pitch = random.nextFloat(60.0f) - 65.0f;
                const float speed = random.nextFloat(3.0f) + 2.0f;
                Item::create(ItemId::Wood, from, speed, 1, yaw, pitch);
            }
        }
        return false;
    }
    if (regrowth == kRegrowthPeriod - 1) {
        regrowLeaf();
    }
    fadeFlash(flash);
    return true;
}

void AppleTree::draw()
{
    mask[3] = flash;
    VertexData<VERTEX_PCTM>* batch = batchOf(*this, drawLayer);
    addQuadPCTMMasked(batch, trunkQuad.data(), colour.data(), trunkTexCoords.data(), mask.data());
    // The crown takes the tree's colour but a fixed alpha of 0.9, so the trunk drawn before it
    // shows through a little.
    const Colour crown{colour[0], colour[1], colour[2], 0.9f};
    addQuadPCTMMasked(batch, crownQuad.data(), crown.data(), crownTexCoords.data(), mask.data());
    drawBoxQuad(*this, hitBoxQuad);
}

void AppleTree::onAttacked(AttackCollision& attack)
{
    takeStandardHit(attack, HitSound::Attack);
}

}  // namespace Block
