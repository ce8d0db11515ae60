// The world's three shared brains, in this order: AISlime, AIMetalSlime,
// AIDarkSlime. Every enemy points at the brain of its kind.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/ai/AIDarkSlime.h"
#include "characters/ai/AIMetalSlime.h"
#include "characters/ai/AISlime.h"

class AIPrototypes {
public:
    // MetalSlime and DarkSlime have their own; every other kind the Slime's.
    const AI* brainOf(CharacterKind kind) const;

    AISlime slime;
    AIMetalSlime metalSlime;
    AIDarkSlime darkSlime;
};
