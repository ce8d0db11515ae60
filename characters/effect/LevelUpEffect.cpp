/*
 * Animates a ring tied to its owner: each update advances the mask, alpha, scale and height, then
 * places the quad at the owner's current position plus the offset. The owner is looked up anew
 * each time, and the ring ends when it is gone.
 */
#include "characters/effect/LevelUpEffect.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"
#include "world/ObjectPools.h"

#include <algorithm>
#include <cmath>

static_assert(sizeof(LevelUpEffect) <= kEffectSlotSize);

namespace {

constexpr float kRise = 0.3f;
constexpr uint32_t kWhiteUntil = 15;
constexpr float kWhiteStep = 0.05f;
constexpr uint32_t kFadeFrom = 90;
constexpr float kFadeFrames = 30.0f;
constexpr float kWidth = 64.0f;
constexpr float kHeight = 16.0f;

// The absolute value makes the order of minY and maxY irrelevant; no owner gives height 0.
float heightOf(const Object* object)
{
    return object ? std::fabs(object->box.maxY - object->box.minY) : 0.0f;
}

}  // namespace

LevelUpEffect::LevelUpEffect(Object* ringOwner, const Vector3& at, const Vector3&, float startAngle)
    : Effect(at, Vector3{4.0f, 4.0f, 1.0f}, DrawLayerId::AlphaEffects, startAngle),
      owner(ringOwner),
      offset{0.0f, heightOf(ringOwner), 0.0f}
{
    velocity.y = kRise;
    setFrame(kAlphaList, kImage, kFrame);
}

bool LevelUpEffect::update()
{
    // The count is taken before the increment, so c runs from 0 and the ring is drawn 120 times,
    // for c = 0 to 119.
    const uint32_t c = frameCounter++;
    if (c >= kLife) {
        return false;
    }
    if (c >= kWhiteUntil) {
        // The mask alpha reaches about 0 after 20 steps, at c = 34.
        maskColour[3] = std::max(0.0f, maskColour[3] - kWhiteStep);
    }
    if (c >= kFadeFrom) {
        // Alpha is still 1 at c = 90 and about 0.03 at c = 119.
        colour[3] = 1.0f - static_cast<float>(c - kFadeFrom) / kFadeFrames;
    }
    // The drawn scales are 3, 2, then 1 from the third update on.
    scale.x = scale.x > 1.0f ? scale.x - 1.0f : 1.0f;
    scale.y = scale.x;
    // The rise builds up in the offset because position is overwritten from the owner.
    offset.y += velocity.y;
    const Object* ringOwner = owner.get();
    if (!ringOwner) {
        return false;
    }
    position = ringOwner->position;
    Vector3 at;
    addVector3(at, position, offset);
    buildQuad(at, kWidth, kHeight);
    return true;
}

void LevelUpEffect::draw()
{
    const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr;
    if (layer) {
        addQuadPCTMMasked(layer->getVertices(), quad.data(), colour.data(), texCoords.data(), maskColour.data());
    }
}
