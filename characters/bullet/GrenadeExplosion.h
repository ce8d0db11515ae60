// A grenade's blast: nine attack boxes armed on its first update and
// weakened on its eighth, flashes and smoke, gone after 29 updates.
#pragma once

#include "characters/bullet/Blast.h"
#include "characters/bullet/BlastBoxes.h"
#include "characters/bullet/Bullet.h"
#include "world/ObjectPools.h"

#include <cstdint>

class GrenadeExplosion final : public Bullet {
public:
    // Updates 1 to 29.
    static constexpr uint32_t kEnd = 30;
    static constexpr uint32_t kSmokeAt = 4;
    static constexpr uint32_t kWeakenAt = 8;

    // The centre box pushes along the motion it was made with.
    GrenadeExplosion(Object* firedBy, const Vector3& at, const Vector3& motion, const Blast& blastValues);
    ~GrenadeExplosion() override;

    bool update() override;

    Blast blast;
    BlastBoxes boxes;
};

static_assert(sizeof(GrenadeExplosion) <= kBulletSlotSize);
