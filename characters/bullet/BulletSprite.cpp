/*
 * Turns a projectile's position, scale and angle into two textured quads and queues them for
 * drawing. setFrame fixes the texture coordinates, build must run again after each move, and draw
 * only submits what build last stored.
 */
#include "characters/bullet/BulletSprite.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/Object.h"
#include "engine/object/ObjectWorld.h"

namespace {

constexpr float kShadowColour[4] = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr float kShadowMask[4] = {0.0f, 0.0f, 0.1f, 1.0f};

}  // namespace

void BulletSprite::setFrame(const std::array<float, 4>& rect)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // A true result means the image is missing, so the coordinates are zeroed instead of worked
    // out from sizes of zero.
    if (getImageInfo(&width, &height, &slice, kList, kImage)) {
        texCoords = {};
        return;
    }
    makeTextureCoordinates(texCoords.data(), rect.data(), width, height, slice);
}

void BulletSprite::build(const Object& object, float size)
{
    const Vector3& p = object.position;
    makeCenteredQuad(quad.data(), object.scale, object.angle, p, size, size, true);
    // Same x and z at height 0: a projectile at (10, 24, 5) has its shadow at (10, 0, 5).
    makeCenteredQuad(shadowQuad.data(), object.scale, object.angle, Vector3{p.x, 0.0f, p.z}, size, size, true);
}

void BulletSprite::draw(const Object& object) const
{
    if (!object.world) {
        return;
    }
    if (const DrawLayer* layer = object.world->getDrawLayer(object.drawLayer)) {
        addQuadPCTMTextured(layer->getVertices(), quad.data(), colour.data(), texCoords.data());
    }
    if (const DrawLayer* layer = object.world->getDrawLayer(DrawLayerId::Shadows)) {
        addQuadPCTMMasked(layer->getVertices(), shadowQuad.data(), kShadowColour, texCoords.data(), kShadowMask);
    }
}
