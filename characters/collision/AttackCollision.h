// An attack box: follows its owner, carries one blow, and in the collide pass
// strikes each overlapping object of its target categories once, as told by
// the world's hit history. The knock-back of the blow is the object's
// velocity; the box itself is the object's hit box.
#pragma once

#include "characters/collision/Collision.h"
#include "characters/collision/HitKey.h"
#include "engine/object/ObjectCategory.h"
#include "engine/sound/SoundEffectId.h"
#include "world/tables/AttackAttribute.h"
#include "world/tables/HitScope.h"
#include "world/tables/StatusEffect.h"

#include <cstdint>

class AttackCollision final : public Collision {
public:
    // At the owner's position, inactive, colour (1, 0, 0, 0.5), scope both,
    // no sound.
    explicit AttackCollision(Object* boxOwner);

    // A blow of the script commands: the box becomes a cube of half-size
    // `halfSize` around the position and the knock-back the velocity.
    // Leaves `active` to the caller.
    void setAttack(uint16_t boxIndex, uint16_t group, bool passesGuard, HitScope scope, uint32_t damageFirst,
                   uint32_t damageSecond, float halfSize, const Vector3& boxOffset, const Vector3& knockBack,
                   uint32_t stun, AttackAttribute element, StatusEffect effect, SoundEffectId hitSound);
    // A blast box of an explosion: hit group 0, blockable, both scopes, the
    // given box, a normal blow with jab00. Leaves `active` to the caller.
    void setBlast(uint16_t boxIndex, uint32_t damageFirst, uint32_t damageSecond, const HitBox& blastBox,
                  const Vector3& boxOffset, const Vector3& knockBack, uint32_t stun);

    // False once the owner is gone. While active the box follows the owner
    // at its offset and rebuilds its debug quad.
    bool update() override;
    // Only while active.
    void draw() override;
    // The hit tests of the owner's target categories: the player strikes
    // enemies and blocks, an enemy the player, a projectile all three.
    void collide() override;

    // The key of this box's owner striking the target.
    HitKey makeHitKey(const Object& target) const;
    // Strikes every object of the category that overlaps the box and has not
    // been struck by this owner and hit group.
    void hitTestCategory(ObjectCategory target);

    bool active = false;
    uint16_t index = 0;     // the box's number among its owner's (stored only)
    uint16_t hitGroup = 0;  // low 8 bits enter the key
    bool unblockable = false;
    HitScope hitScope = HitScope::Both;
    uint32_t damageA = 0;
    uint32_t damageB = 0;
    Vector3 offset{0.0f, 0.0f, 0.0f};  // from the owner's position
    uint32_t hitStun = 0;
    AttackAttribute attribute = AttackAttribute::Normal;
    StatusEffect status = StatusEffect::Normal;
    SoundEffectId sound = SoundEffectId::None;
};
