// The player: the one object of the players pool, kind 1, driven by the
// held logical buttons through its states. It registers in the box registry
// every frame so attack boxes can find it, and its contact pass pushes it
// apart from other characters, takes up the items it touches, lets blocks
// push it out and keeps it on the map.
#pragma once

#include "characters/Character.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"

class MyCharacter : public Character {
public:
    // The push apart is at most this fast a frame.
    static constexpr float kMaxPush = 3.0f;
    // How far from the map's edges the player is kept, in x and in z.
    static constexpr float kEdgeMarginX = 8.0f;
    static constexpr float kEdgeMarginZ = 12.0f;

    // Kind 1 in the players pool, facing up, with the counters the save
    // record hands on.
    explicit MyCharacter(const Vector3& startPosition);
    // Ends this frame's box registration.
    ~MyCharacter() override;

    // One step with the held buttons; false once the action is gone.
    bool update() override;
    // The contact pass, once the player is registered this frame: pushed
    // apart from the other standing characters near it (while it stands
    // itself), the items around it, the blocks' push-out, the map's edges.
    void collide() override;

    // The players' update pass: every MyCharacter of pool 0 in list order;
    // a survivor is registered for drawing and in the box registry, one
    // whose update answers false is deleted. Another object in the pool is
    // updated and registered for drawing only.
    static void updateAll();

    CTask boxNode;
};

static_assert(sizeof(MyCharacter) <= kPlayerSlotSize);
