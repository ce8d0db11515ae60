// A thrown grenade: falls in an arc and bursts into a GrenadeExplosion where
// it lands, or after 60 updates, as long as its thrower is still there.
#pragma once

#include "characters/bullet/Blast.h"
#include "characters/bullet/Bullet.h"
#include "characters/bullet/BulletSprite.h"
#include "world/ObjectPools.h"

#include <array>
#include <cstdint>

class GrenadeBullet final : public Bullet {
public:
    static constexpr std::array<float, 4> kFrame{16.0f, 0.0f, 32.0f, 16.0f};
    static constexpr float kSize = 16.0f;
    static constexpr float kGravity = 0.5f;
    static constexpr uint32_t kFuse = 60;

    GrenadeBullet(Object* firedBy, const Vector3& at, const Vector3& startVelocity, const Blast& blastValues);

    bool update() override;
    void draw() override;

    Blast blast;
    BulletSprite sprite;
};

static_assert(sizeof(GrenadeBullet) <= kBulletSlotSize);
