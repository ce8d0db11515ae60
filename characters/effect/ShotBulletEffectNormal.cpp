/*
 * Grows a muzzle flash in place at full alpha until its life runs out, with no fade.
 */
#include "characters/effect/ShotBulletEffectNormal.h"

#include "world/ObjectPools.h"

static_assert(sizeof(ShotBulletEffectNormal) <= kEffectSlotSize);

namespace {

constexpr float kGrowth = 0.3f;
constexpr float kSize = 32.0f;

}  // namespace

ShotBulletEffectNormal::ShotBulletEffectNormal(const Vector3& at)
    : Effect(at, Vector3{1.5f, 1.5f, 1.5f}, DrawLayerId::AddEffects, 0.0f)
{
    setFrame(kAddList, kImage, kFrame);
}

bool ShotBulletEffectNormal::update()
{
    if (++frameCounter >= kLife) {
        return false;
    }
    // The scale starts at 1.5, so the four drawn updates show 1.8, 2.1, 2.4 and 2.7.
    scale.x += kGrowth;
    scale.y += kGrowth;
    buildQuad(position, kSize, kSize);
    return true;
}
