/*
 * An attack number recoloured after the base constructor has set the enemy colour.
 */
#include "characters/numbers/DamageNumbers.h"

#include "world/ObjectPools.h"

static_assert(sizeof(DamageNumbers) <= kNumberSlotSize);

DamageNumbers::DamageNumbers(Object* numberOwner, int64_t value) : AttackNumbers(numberOwner, value, 0)
{
    colour = kColour;
}
