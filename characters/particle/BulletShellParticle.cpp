/*
 * Moves a spinning shell under friction and gravity until it reaches the ground, where a flag
 * makes the landing happen once. Landing stops the spin and plays one of two sounds, but any
 * sideways speed left still carries the shell on.
 */
#include "characters/particle/BulletShellParticle.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/util/Random.h"
#include "world/ObjectPools.h"
#include "world/WorldContext.h"

static_assert(sizeof(BulletShellParticle) <= kParticleSlotSize);

namespace {

constexpr float kFriction = 0.1f;
constexpr float kGravity = 0.4f;
constexpr float kSize = 10.0f;
constexpr float kShadowHeight = -2.0f;

}  // namespace

BulletShellParticle::BulletShellParticle(const Vector3& at, const Vector3& startVelocity, float startAngle)
    : Particle(at, unitScale, startVelocity, startAngle), spin(random() ? random()->nextFloat(30.0f) : 0.0f)
{
    showFrame(kImage, kFrame);
}

bool BulletShellParticle::update()
{
    angle += spin;
    ++frameCounter;
    applyFrictionVector3(velocity, kFriction);
    if (position.y > 0.0f) {
        velocity.y -= kGravity;
    }
    // Tests the height left by the previous update, so a shell clamped to 0 below lands on the
    // next one.
    if (position.y <= 0.0f && !landed) {
        landed = true;
        spin = 0.0f;
        Random* generator = random();
        // Without a generator this is false and Bullet01 plays.
        const bool first = generator && generator->nextBool();
        if (WorldContext* context = WorldContext::instance) {
            context->playSound(first ? SoundEffectId::Bullet00 : SoundEffectId::Bullet01);
        }
    }
    addVector3(position, position, velocity);
    if (position.y < 0.0f) {
        position.y = 0.0f;
    }
    buildQuads(kSize, kShadowHeight);
    return true;
}
