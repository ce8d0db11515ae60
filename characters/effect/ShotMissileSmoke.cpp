/*
 * Ages a puff that has no motion: update changes its alpha, angle and scale, and builds the quad
 * at the unchanged position.
 */
#include "characters/effect/ShotMissileSmoke.h"

#include "world/ObjectPools.h"

static_assert(sizeof(ShotMissileSmoke) <= kEffectSlotSize);

namespace {

constexpr float kSize = 16.0f;

}  // namespace

ShotMissileSmoke::ShotMissileSmoke(const Vector3& at, const Vector3& startScale, const Vector3& scaleGrowth,
                                   float startAngle, float turn)
    : Effect(at, startScale, DrawLayerId::Objects, startAngle), spin(turn), growth(scaleGrowth)
{
    setFrame(kObjectList, kImage, kFrames[pickFrame()]);
}

bool ShotMissileSmoke::update()
{
    const uint32_t n = ++frameCounter;
    // With the default life of 50 the puff is drawn 49 times, fading from update 20.
    if (n >= life) {
        return false;
    }
    fade(n, life, fadeStart);
    angle += spin;
    addVector3(scale, scale, growth);
    buildQuad(position, kSize, kSize);
    return true;
}
