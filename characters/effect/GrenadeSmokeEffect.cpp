/*
 * Animates one smoke puff whose growth and speed both change from update to update. The quad is
 * built last, from the new scale, angle and position.
 */
#include "characters/effect/GrenadeSmokeEffect.h"

#include "world/ObjectPools.h"

static_assert(sizeof(GrenadeSmokeEffect) <= kEffectSlotSize);

namespace {

constexpr float kSize = 32.0f;

}  // namespace

GrenadeSmokeEffect::GrenadeSmokeEffect(const Vector3& at, const Vector3& startScale, const Vector3& scaleGrowth,
                                       const Vector3& growthChange, float puffPitch, float puffYaw, float puffSpeed,
                                       float puffFriction, uint32_t lifeFrames, uint32_t fadeFrom, float startAngle,
                                       float turn)
    : Effect(at, startScale, DrawLayerId::Objects, startAngle),
      spin(turn),
      growth(scaleGrowth),
      change(growthChange),
      pitch(puffPitch),
      yaw(puffYaw),
      speed(puffSpeed),
      friction(puffFriction),
      life(lifeFrames),
      fadeStart(fadeFrom)
{
    setFrame(kObjectList, kImage, kFrames[pickFrame()]);
}

bool GrenadeSmokeEffect::update()
{
    const uint32_t n = ++frameCounter;
    if (n >= life) {
        return false;
    }
    fade(n, life, fadeStart);
    angle += spin;
    // Growth changes before it is applied: scale 1, growth 0.1 and change -0.01 give scale 1.09,
    // then 1.17.
    addVector3(growth, growth, change);
    addVector3(scale, scale, growth);
    // Friction acts before the first move too: speed 2 with friction 0.9 moves the puff 1.8, then
    // 1.62. A factor above 1 would speed it up.
    speed *= friction;
    scaleVector3(velocity, directionFromAngles(pitch, yaw), speed);
    addVector3(position, position, velocity);
    buildQuad(position, kSize, kSize);
    return true;
}
