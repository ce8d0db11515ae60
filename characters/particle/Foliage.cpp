/*
 * Lets a leaf sink at a steady speed while it spins and drifts sideways, changing drift at regular
 * intervals. No gravity or friction applies; landing clears the spin and velocity for good.
 */
#include "characters/particle/Foliage.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/util/Random.h"
#include "world/ObjectPools.h"
#include "world/WorldContext.h"

static_assert(sizeof(Foliage) <= kParticleSlotSize);

namespace {

constexpr float kFallSpeed = 0.8f;
constexpr float kSpinRange = 10.0f;
constexpr float kDriftRange = 0.7f;
constexpr float kSize = 16.0f;
constexpr float kShadowHeight = -4.0f;

}  // namespace

Foliage::Foliage(const Vector3& at, float startAngle)
    : Particle(at, unitScale, Vector3{0.0f, -kFallSpeed, 0.0f}, startAngle),
      spin(random() ? random()->nextSigned(kSpinRange) : 0.0f)
{
    showFrame(kImage, kFrame);
}

bool Foliage::update()
{
    const uint32_t c = frameCounter;
    // The counter wraps, so c is 0 on the first update and once every kDriftPeriod updates, when a
    // new drift is drawn.
    frameCounter = (c + 1) % kDriftPeriod;
    angle += spin;
    if (c == 0 && !landed) {
        if (Random* generator = random()) {
            // Separate locals fix the order of the draws, x before z.
            const float driftX = generator->nextSigned(kDriftRange);
            const float driftZ = generator->nextSigned(kDriftRange);
            velocity.x = driftX;
            velocity.z = driftZ;
        }
    }
    if (position.y <= 0.0f && !landed) {
        landed = true;
        spin = 0.0f;
        velocity = Vector3{0.0f, 0.0f, 0.0f};
    }
    addVector3(position, position, velocity);
    if (position.y < 0.0f) {
        position.y = 0.0f;
    }
    buildQuads(kSize, kShadowHeight);
    return true;
}
