// A missile: speeds up along its direction leaving a trail of smoke, and
// bursts into a MissileExplosion when its silent contact box strikes
// something or its lifetime ends, as long as its shooter is still there.
#pragma once

#include "characters/bullet/Blast.h"
#include "characters/bullet/Bullet.h"
#include "characters/bullet/BulletSprite.h"
#include "engine/task/CTask.h"
#include "world/ObjectPools.h"

#include <array>
#include <cstdint>

class AttackCollision;

class Missile final : public Bullet {
public:
    static constexpr std::array<float, 4> kFrame{32.0f, 0.0f, 64.0f, 32.0f};
    static constexpr float kSize = 32.0f;

    // The direction is a unit vector, kept as the velocity; the speed
    // factor starts at `speed` and grows by `acceleration` every update.
    // With a contact box of its own when the collisions pool has room.
    Missile(Object* firedBy, const Vector3& at, const Vector3& direction, const Blast& blastValues, float speed,
            float acceleration, uint32_t lifetime, float startAngle);
    // Its box goes with it, and what it struck is forgotten.
    ~Missile() override;

    bool update() override;
    void draw() override;

    AttackCollision* getBox() const;

    Blast blast;
    float speedFactor;
    float speedGain;
    uint32_t life;
    BulletSprite sprite;
    CTask box;
};

static_assert(sizeof(Missile) <= kBulletSlotSize);
