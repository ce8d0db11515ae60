/*
 * Runs a plant from its fixed quads, built once at construction, through texture coordinates that
 * update rewrites to make it sway. When the hit points are gone, update scatters the remains and
 * returns false instead of true. The golden mushroom replaces update and so has to set its
 * coordinates itself.
 */
#include "world/block/Plant.h"

#include "engine/graphics/QuadGeometry.h"

namespace Block {

Plant::Plant(MassData* blockCell, const Vector3& at, BlockType blockType, const Breaking& breaking)
    : Block(blockCell, at, toIndex(blockType), BlockKind::Plant, -1), breaking_(breaking)
{
    buildFrameQuad(quad.data(), shadowQuad.data(), 0, 0);
}

bool Plant::update()
{
    // The old count is used, so the first update shows step 0 and a count of 120 wraps to step 0
    // again.
    const uint32_t previous = frameCounter++;
    animStep = previous % kSwaySteps;
    if (hitPoints > 0) {
        // A step past the sequence keeps the last coordinates.
        buildFrameTexcoords(texCoords.data(), shadowTexCoords.data(), 0, animStep);
        return true;
    }
    breakApart();
    return false;
}

void Plant::draw()
{
    Colour tinted{};
    getTint(tinted.data(), colour.data());
    addQuadPCTMTextured(batchOf(*this, drawLayer), quad.data(), tinted.data(), texCoords.data());
    addQuadPCTMMasked(batchOf(*this, DrawLayerId::Shadows), shadowQuad.data(), kShadowColour.data(),
                      shadowTexCoords.data(), kShadowMask.data());
}

void Plant::onAttacked(AttackCollision& attack)
{
    takeCuttingHit(attack);
}

void Plant::breakApart() const
{
    spawnCrashParticles(breaking_.bigPieces, 4.0f, 2.0f);
    spawnCrashParticles(breaking_.smallPieces, 2.0f, 2.0f);
    dropItems(60.0f, -65.0f, breaking_.speedRange, 2.0f);
    // None has to be filtered out here, as grass has no extra item to throw.
    if (breaking_.extraItem != ItemId::None) {
        throwItem(breaking_.extraItem, position);
    }
}

Grass::Grass(MassData* blockCell, const Vector3& at)
    : Plant(blockCell, at, BlockType::Grass, Breaking{3, 3, ItemId::None, 3.0f})
{
}

GoldenMushroom::GoldenMushroom(MassData* blockCell, const Vector3& at)
    : Plant(blockCell, at, BlockType::GoldenMushroom, Breaking{2, 2, ItemId::GoldenMushroom, 0.5f})
{
    // Its update never touches the coordinates and the base constructor builds only the quads, so
    // without this call they would stay zero.
    buildFrameTexcoords(texCoords.data(), shadowTexCoords.data(), 0, 0);
}

bool GoldenMushroom::update()
{
    ++frameCounter;
    if (hitPoints > 0) {
        return true;
    }
    breakApart();
    return false;
}

}  // namespace Block
