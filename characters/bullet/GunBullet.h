// A gun's bullet: flies straight for at most 40 updates carrying its own
// attack box, and is gone the update after a strike unless it pierces.
#pragma once

#include "characters/bullet/Bullet.h"
#include "characters/bullet/BulletSprite.h"
#include "engine/task/CTask.h"
#include "world/ObjectPools.h"

#include <array>
#include <cstdint>

class AttackCollision;

class GunBullet final : public Bullet {
public:
    static constexpr std::array<float, 4> kFrame{0.0f, 0.0f, 16.0f, 16.0f};
    static constexpr float kSize = 16.0f;
    // Updates it moves on at most.
    static constexpr uint32_t kLifetime = 40;

    // With one attack box of its own when the collisions pool has room; the
    // shot arms it.
    GunBullet(Object* firedBy, const Vector3& at, const Vector3& startVelocity, bool hitsShooter, bool pierces,
              float startAngle);
    // Its box goes with it, and what it struck is forgotten.
    ~GunBullet() override;

    bool update() override;
    void draw() override;

    // Its box while it has one.
    AttackCollision* getBox() const;

    BulletSprite sprite;
    CTask box;
};

static_assert(sizeof(GunBullet) <= kBulletSlotSize);
