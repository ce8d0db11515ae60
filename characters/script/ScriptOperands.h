// How the script commands read their operands from the table text. Name
// operands are looked up in the installed NameDictionary; a name outside its
// table (or no dictionary) gives the table's none value and is no failure.
// A missing or malformed token fails the text, which fails the file.
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "engine/util/Vector3.h"
#include "world/tables/AttackAttribute.h"
#include "world/tables/HitScope.h"
#include "world/tables/StatusEffect.h"
#include "world/tables/TableText.h"

#include <cstdint>

namespace Script {

HitScope readHitScope(TableText& text);
AttackAttribute readAttackAttribute(TableText& text);
StatusEffect readStatusEffect(TableText& text);
SoundEffectId readSound(TableText& text);
// x, y, z.
Vector3 readVector3(TableText& text);
uint32_t readU32(TableText& text);
uint16_t readU16(TableText& text);
int32_t readInt(TableText& text);
float readFloat(TableText& text);
bool readBool(TableText& text);

// The attack block of Attack and the shot commands: one attack box.
struct AttackOperands {
    uint16_t index = 0;  // which of the action's boxes; a bullet's own box for shots
    uint16_t hitGroup = 0;
    bool turn = false;  // turn the offset with the facing
    bool unblockable = false;
    HitScope hitScope = HitScope::None;
    uint32_t damageA = 0;
    uint32_t damageB = 0;
    float size = 0.0f;  // half-size of the cube
    Vector3 offset{0.0f, 0.0f, 0.0f};  // authored for facing right
    float yaw = 0.0f;  // degrees, added to the facing's yaw; 0 for ShotBulletDir
    float pitch = 0.0f;
    float knockSpeed = 0.0f;
    uint32_t hitStun = 0;
    AttackAttribute attribute = AttackAttribute::None;
    StatusEffect status = StatusEffect::None;
    SoundEffectId sound = SoundEffectId::None;

    // The block in file order; ShotBulletDir's has no yaw.
    enum class Yaw { Read, Absent };
    void read(TableText& text, Yaw yawOperand);
};

// The explosion of ShotGrenadeBullet and ShotMissile.
struct BlastOperands {
    uint32_t damageA = 0;
    uint32_t damageB = 0;
    float size = 0.0f;
    float knockSpeed = 0.0f;
    uint32_t hitStun = 0;

    void read(TableText& text);
};

// The bullet of ShotBullet and ShotBulletDir, after its attack block.
struct BulletOperands {
    float speed = 0.0f;
    bool mayHitShooter = false;
    bool piercing = false;
    Vector3 muzzle{0.0f, 0.0f, 0.0f};

    void read(TableText& text);
};

} // namespace Script
