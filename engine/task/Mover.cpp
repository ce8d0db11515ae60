/*
 * Supplies the base behaviour: update returns true, which keeps the object, and emptyHook does
 * nothing.
 */
#include "engine/task/Mover.h"

Mover::Mover(const Vector3& startPosition, const Vector3& startScale, const Vector3& startVelocity, float startAngle)
    : position(startPosition), angle(startAngle), scale(startScale), velocity(startVelocity)
{
}

bool Mover::update()
{
    return true;
}

void Mover::emptyHook()
{
}
