// A missile's blast: bigger and longer than a grenade's, its nine boxes
// armed at once, weakened on the fifteenth update and disarmed on the
// thirty-seventh, with three rounds of flashes; gone after 120 updates.
#pragma once

#include "characters/bullet/Blast.h"
#include "characters/bullet/BlastBoxes.h"
#include "characters/bullet/Bullet.h"
#include "world/ObjectPools.h"

#include <cstdint>

class MissileExplosion final : public Bullet {
public:
    // Counters 0 to 119 before each update.
    static constexpr uint32_t kEnd = 120;
    static constexpr uint32_t kSecondFlashesAt = 6;
    static constexpr uint32_t kWeakenAt = 14;
    static constexpr uint32_t kDisarmAt = 36;

    MissileExplosion(Object* firedBy, const Vector3& at, const Vector3& motion, const Blast& blastValues);
    ~MissileExplosion() override;

    bool update() override;

    Blast blast;
    BlastBoxes boxes;
};

static_assert(sizeof(MissileExplosion) <= kBulletSlotSize);
