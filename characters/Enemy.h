// A slime: a character of kind 2-5 in the enemies pool, driven by its
// kind's shared brain instead of buttons. It lives in the active chunk
// registry, so only the slimes near the player are stepped, and registers
// in the box registry each frame for the hit test and the contacts. When
// its Retire has run out it drops its kind's items and goes.
#pragma once

#include "characters/Character.h"
#include "engine/task/CTask.h"
#include "world/ObjectPools.h"

class AI;

class Enemy : public Character {
public:
    // Each dropped item is thrown at 2 + Random(3) units a frame, pitched
    // -65 + Random(60) degrees and turned Random(360).
    static constexpr float kDropSpeedBase = 2.0f;
    static constexpr float kDropSpeedRange = 3.0f;
    static constexpr float kDropPitchBase = -65.0f;
    static constexpr float kDropPitchRange = 60.0f;
    static constexpr float kDropYawRange = 360.0f;
    // Push-apart moves a slime at most this far a frame.
    static constexpr float kMaxPush = 3.0f;
    // How far from the map's edges a slime is kept, across and down.
    static constexpr float kEdgeX = 8.0f;
    static constexpr float kEdgeZ = 12.0f;

    // A free slot at the tail of the enemies pool, or null when it is full.
    static void* allocate();
    // An enemy of the kind at the position, or null: with the pool full, or
    // when the chunk registry had no node for it (such an enemy could never
    // be reached by the update pass, so it is not kept).
    static Enemy* create(CharacterKind kind, const Vector3& at);

    // Registered in the chunk under its position, with its kind's brain.
    Enemy(CharacterKind characterKind, const Vector3& at);
    // Ends both registrations.
    ~Enemy() override;

    // Brain, action step and sprite; false once Retire has run out (the
    // drops are made then).
    bool update() override;
    // Push-apart from standing characters, push-out of blocks, the map's
    // edges. Nothing without this frame's box registration.
    void collide() override;

    // The enemies' update pass over the active range: an enemy that leaves
    // or cannot stay registered is deleted, the others are drawn and enter
    // the box registry. Anything else in the pool takes the plain step.
    static void updateAll();
    // Keeps the chunk registration under the position. False when there is
    // none, or when a move to another chunk found no node for it.
    bool updateChunkNode();
    // Up to three fruits (Apple to Chestnut), each draw of 16 a fruit but 0.
    void dropItems();

    CTask chunkNode;
    CTask boxNode;
    const AI* ai = nullptr;  // shared, not owned

private:
    // What a slime of this kind leaves behind.
    void dropByKind();
};

static_assert(sizeof(Enemy) <= kEnemySlotSize);
