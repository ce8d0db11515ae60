/*
 * Spawns the flash and smoke effects of a blast, with the random spread and spin taken from the
 * world's generator. Without that generator nothing is spawned, and an effect is skipped on its
 * own when no slot is free. The draws are made before a slot is asked for, so a full pool does not
 * shift the random sequence for what follows.
 */
#include "characters/bullet/ExplosionEffects.h"

#include "characters/effect/GrenadeExplosionEffect.h"
#include "characters/effect/GrenadeSmokeEffect.h"
#include "world/WorldContext.h"

#include <new>

namespace {

// The full width handed to nextSigned, so 32 gives offsets from -16 to 16.
constexpr float kScatter = 32.0f;
constexpr float kSpinRange = 4.0f;
constexpr uint32_t kRingPuffs = 8;
constexpr Vector3 kCentreChange{0.0f, 0.0f, 1.0f};
constexpr Vector3 kRingChange{-0.0009f, -0.0009f, 1.0f};
constexpr float kRisePitch = -90.0f;
constexpr float kRingPitch = -15.0f;
constexpr float kRingSpeed = 30.0f;

Random* worldRandom()
{
    WorldContext* context = WorldContext::instance;
    return context ? context->random.get() : nullptr;
}

}  // namespace

void makeFlashes(const Vector3& at, const FlashBurst& burst)
{
    Random* random = worldRandom();
    if (!random) {
        return;
    }
    for (uint32_t i = 0; i < burst.count; ++i) {
        Vector3 where = at;
        if (i > 0) {
            // Two separate statements keep x drawn before z; as arguments of one function call
            // their order would be unspecified.
            const float dx = random->nextSigned(kScatter);
            const float dz = random->nextSigned(kScatter);
            where.x += dx;
            where.z += dz;
        }
        const float turned = random->nextFloat(360.0f);
        const float spin = burst.spins ? random->nextSigned(kSpinRange) : 0.0f;
        if (void* slot = Effect::allocate(sizeof(GrenadeExplosionEffect))) {
            new (slot) GrenadeExplosionEffect(where, burst.scale, burst.growth, 0.0f, 0.0f, 0.0f, burst.life,
                                              burst.fadeStart, turned, spin);
        }
    }
}

void makeSmoke(const Vector3& at, const SmokeBurst& burst)
{
    Random* random = worldRandom();
    if (!random) {
        return;
    }
    struct Puff {
        Vector3 scale;
        Vector3 change;
        float pitch;
        float yaw;
        float speed;
        float friction;
        uint32_t life;
        uint32_t fadeStart;
    };
    Puff puffs[2 + kRingPuffs] = {
        {burst.centreScale, kCentreChange, kRisePitch, 0.0f, 0.0f, 0.5f, burst.centreLife, burst.centreFadeStart},
        {burst.centreScale, kCentreChange, kRisePitch, 0.0f, 0.8f, 1.0f, burst.centreLife, burst.centreFadeStart},
    };
    for (uint32_t k = 0; k < kRingPuffs; ++k) {
        // The ring starts after the two centre puffs, and k from 0 to 7 gives yaws of 0, 45, 90
        // and so on up to 315 degrees.
        puffs[2 + k] = Puff{burst.ringScale, kRingChange,       kRingPitch, 45.0f * static_cast<float>(k),
                            kRingSpeed,      0.5f,              burst.ringLife, burst.ringFadeStart};
    }
    for (const Puff& p : puffs) {
        // Spin is drawn before the turn here, the reverse of makeFlashes; swapping them would
        // change what a seed shows.
        const float spin = random->nextSigned(kSpinRange);
        const float turned = random->nextFloat(360.0f);
        if (void* slot = Effect::allocate(sizeof(GrenadeSmokeEffect))) {
            new (slot) GrenadeSmokeEffect(at, p.scale, burst.growth, p.change, p.pitch, p.yaw, p.speed, p.friction,
                                          p.life, p.fadeStart, turned, spin);
        }
    }
}
