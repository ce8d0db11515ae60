/*
 * The constructor prepares the sprite, shadow and hit-box quads, and draw only tints and submits
 * them. A hit lowers the hit points and sets the flash; update then fades the flash, or breaks the
 * block once the points are gone. The derived classes choose the type, drop table and hit rule.
 */
#include "world/block/Container.h"

#include "engine/graphics/QuadGeometry.h"

#include "world/WorldContext.h"

namespace Block {

Container::Container(MassData* blockCell, const Vector3& at, BlockType blockType, int32_t dropTableNumber)
    : Block(blockCell, at, toIndex(blockType), BlockKind::Container, dropTableNumber)
{
    // Built once and reused by each draw, so code that changes the position, scale or box later
    // must rebuild them.
    buildFrameQuad(quad.data(), shadowQuad.data(), 0, 0);
    buildFrameTexcoords(texCoords.data(), shadowTexCoords.data(), 0, 0);
    hitBoxQuad = boxQuad(*this);
}

bool Container::update()
{
    ++frameCounter;
    if (hitPoints > 0) {
        fadeFlash(flash);
        return true;
    }
    if (WorldContext* context = WorldContext::instance) {
        context->playSound(SoundEffectId::Crash00);
    }
    spawnCrashParticles(5, 4.0f, 2.0f);
    spawnCrashParticles(5, 2.0f, 2.0f);
    // Gives a pitch from -65 up to -5 and a speed from 2 up to 5, the same ranges as throwItem.
    dropItems(60.0f, -65.0f, 3.0f, 2.0f);
    // False reports the block as broken; debris and items come first, while its position and frame
    // still exist.
    return false;
}

void Container::draw()
{
    Colour tinted{};
    getTint(tinted.data(), colour.data());
    // Copied on each draw because update fades flash, not the mask: 0.8 after a hit, 0 at rest.
    mask[3] = flash;
    addQuadPCTMMasked(batchOf(*this, drawLayer), quad.data(), tinted.data(), texCoords.data(), mask.data());
    addQuadPCTMMasked(batchOf(*this, DrawLayerId::Shadows), shadowQuad.data(), kShadowColour.data(),
                      shadowTexCoords.data(), kShadowMask.data());
    drawBoxQuad(*this, hitBoxQuad);
}

Pot::Pot(MassData* blockCell, const Vector3& at) : Container(blockCell, at, BlockType::Pot, 1) {}

void Pot::onAttacked(AttackCollision& attack)
{
    takePlainHit(attack);
}

void Chest::onAttacked(AttackCollision& attack)
{
    takeStandardHit(attack, HitSound::Attack);
}

WoodenBox::WoodenBox(MassData* blockCell, const Vector3& at) : Chest(blockCell, at, BlockType::WoodenBox, 2) {}

GoldChest::GoldChest(MassData* blockCell, const Vector3& at) : Chest(blockCell, at, BlockType::GoldChest, 4) {}

PlatinumChest::PlatinumChest(MassData* blockCell, const Vector3& at)
    : Chest(blockCell, at, BlockType::PlatinumChest, 5)
{
}

}  // namespace Block
