/*
 * Grows a hit spark in place by fixed steps and fades it with its own step instead of the shared
 * fade.
 */
#include "characters/effect/HitEffectNormal.h"

#include "world/ObjectPools.h"

#include <algorithm>

static_assert(sizeof(HitEffectNormal) <= kEffectSlotSize);

namespace {

constexpr uint32_t kFadeFrom = 7;
constexpr float kFadeStep = 0.3f;
constexpr float kGrowth = 0.4f;
constexpr float kSize = 32.0f;

}  // namespace

HitEffectNormal::HitEffectNormal(const Vector3& at) : Effect(at, Vector3{0.5f, 0.5f, 1.0f}, DrawLayerId::AddEffects, 0.0f)
{
    setFrame(kAddList, kImage, kFrame);
}

bool HitEffectNormal::update()
{
    const uint32_t n = ++frameCounter;
    if (n >= kLife) {
        return false;
    }
    if (n >= kFadeFrom) {
        // Alpha goes 0.7, 0.4, 0.1 on updates 7 to 9.
        colour[3] = std::max(0.0f, colour[3] - kFadeStep);
    }
    // Growth precedes the quad, so the first drawn scale is 0.9 and the ninth 4.1.
    scale.x += kGrowth;
    scale.y += kGrowth;
    buildQuad(position, kSize, kSize);
    return true;
}
