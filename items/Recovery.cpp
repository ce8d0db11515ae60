/*
 * Applies up to three gains to a character and shows a single number for them.
 */
#include "items/Recovery.h"

#include "characters/Character.h"
#include "characters/numbers/RecoveryNumbers.h"

#include <new>

void applyRecovery(Character& target, int32_t hp, int32_t mp, uint32_t experience)
{
    if (hp != 0) {
        target.addHp(hp);
    }
    if (mp != 0) {
        target.addMp(mp);
    }
    if (experience != 0) {
        target.addExperience(experience);
    }
    // Only the display picks one gain: with hp 0, mp 5 and experience 20 both gains are applied,
    // but the number shows 5 as Mp.
    int64_t shown = 0;
    uint32_t type = RecoveryNumbers::Hp;
    if (hp != 0) {
        shown = hp;
    } else if (mp != 0) {
        shown = mp;
        type = RecoveryNumbers::Mp;
    } else if (experience != 0) {
        shown = experience;
        type = RecoveryNumbers::Experience;
    } else {
        return;
    }
    // The number is built in place in pool memory; when the pool gives none, the gains above still
    // stand.
    if (void* slot = Numbers::allocate(sizeof(RecoveryNumbers))) {
        new (slot) RecoveryNumbers(&target, shown, type);
    }
}
