/*
 * Maps a kind to one of three brains held by value, so the returned pointer lives only as long as
 * this object.
 */
#include "characters/ai/AIPrototypes.h"

const AI* AIPrototypes::brainOf(CharacterKind kind) const
{
    switch (kind) {
    case CharacterKind::MetalSlime:
        return &metalSlime;
    case CharacterKind::DarkSlime:
        return &darkSlime;
    default:
        return &slime;
    }
}
