#include "characters/bullet/Bullet.h"

Bullet::Bullet(Object* firedBy, const Vector3& at, const Vector3& startScale, const Vector3& startVelocity,
               const HitBox& hitBox, bool hitsShooter, bool pierces, float startAngle)
    : Object(at, startScale, startVelocity, hitBox, DrawLayerId::Objects, ObjectCategory::Bullets, startAngle),
      shooter(firedBy),
      mayHitShooter(hitsShooter),
      piercing(pierces)
{
}
