// The player: the one object of the players pool, kind 1, driven by the
// held logical buttons. It registers in the box registry every frame so
// attack boxes can find it.
#pragma once

#include "characters/Character.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"

class MyCharacter : public Character {
public:
    // Kind 1 in the players pool, facing up.
    explicit MyCharacter(const Vector3& startPosition);
    // Ends this frame's box registration.
    ~MyCharacter() override;

    // One step with the held buttons; false once the action is gone.
    bool update() override;

    // The players' update pass: every MyCharacter of pool 0 in list order;
    // a survivor is registered for drawing and in the box registry, one
    // whose update answers false is deleted. Another object in the pool is
    // updated and registered for drawing only.
    static void updateAll();

    CTask boxNode;
};

static_assert(sizeof(MyCharacter) <= kPlayerSlotSize);
