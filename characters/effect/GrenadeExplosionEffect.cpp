/*
 * Animates one explosion flash by advancing its alpha, angle, scale and position in turn, then
 * building the quad from the results. The constructor only stores the motion values and picks the
 * frame.
 */
#include "characters/effect/GrenadeExplosionEffect.h"

#include "world/ObjectPools.h"

static_assert(sizeof(GrenadeExplosionEffect) <= kEffectSlotSize);

namespace {

constexpr float kSize = 32.0f;

}  // namespace

GrenadeExplosionEffect::GrenadeExplosionEffect(const Vector3& at, const Vector3& startScale,
                                               const Vector3& scaleGrowth, float flashYaw, float flashPitch,
                                               float flashSpeed, uint32_t lifeFrames, uint32_t fadeFrom,
                                               float startAngle, float turn)
    : Effect(at, startScale, DrawLayerId::AddEffects, startAngle),
      spin(turn),
      growth(scaleGrowth),
      pitch(flashPitch),
      yaw(flashYaw),
      speed(flashSpeed),
      life(lifeFrames),
      fadeStart(fadeFrom)
{
    setFrame(kAddList, kImage, kFrames[pickFrame()]);
}

bool GrenadeExplosionEffect::update()
{
    const uint32_t n = ++frameCounter;
    // A flash with life 20 is drawn on updates 1 to 19; with life 0 or 1 it is never drawn.
    if (n >= life) {
        return false;
    }
    fade(n, life, fadeStart);
    angle += spin;
    addVector3(scale, scale, growth);
    // Velocity is derived afresh from the angles and speed each update, so a value written to it
    // elsewhere is lost.
    scaleVector3(velocity, directionFromAngles(pitch, yaw), speed);
    addVector3(position, position, velocity);
    buildQuad(position, kSize, kSize);
    return true;
}
