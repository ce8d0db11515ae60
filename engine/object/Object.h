// The base of every world object: player, enemies, blocks, floor tiles,
// items, bullets, attack boxes, effects, particles and floating numbers. Each
// lives in a slot of one of the world's object pools and is drawn for a frame
// through a DrawNode in its draw layer.
#pragma once

#include "engine/object/DrawLayerId.h"
#include "engine/object/HitBox.h"
#include "engine/object/ObjectCategory.h"
#include "engine/task/CTask.h"
#include "engine/task/Mover.h"
#include "engine/util/Vector3.h"

#include <cstdint>

class AttackCollision;
class MapData;
class ObjectWorld;
class QDGame;

class Object : public Mover {
public:
    // Deletes this frame's draw node, if any, before the task part unlinks
    // the object.
    ~Object() override;

    // Appends this frame's quads to the batch of the object's draw layer.
    virtual void draw();
    // The per-frame contact pass.
    virtual void collide();
    // An attack box has hit the object.
    virtual void onAttacked(AttackCollision& attack);

    // Gives the object a DrawNode at the tail of its draw layer for this
    // frame. Not drawn (layer None, no such layer, or its node pool full)
    // leaves the handle empty. A node the object still holds is deleted
    // first, so an object is never in a layer twice and never leaves a node
    // behind pointing at it.
    void registerDraw();

    // The centre of the intersection of the two hit boxes, each placed at its
    // object's position. Boxes that do not overlap give a point between them.
    Vector3 getOverlapCentre(const Object& other) const;

    // The colour (four floats) to draw with: the input darkened to 55 %, alpha
    // kept, when the object stands under a block; else the input. Nothing is
    // written without an output.
    void getTint(float* out, const float* in) const;

    QDGame* game = nullptr;
    ObjectWorld* world = nullptr;
    MapData* map = nullptr;
    HitBox box{};
    ObjectCategory category = ObjectCategory::None;
    DrawLayerId drawLayer = DrawLayerId::None;
    bool dead = false;
    CTask drawHandle;  // this frame's DrawNode

protected:
    // Takes the game, world and map from the installed ObjectWorld. Runs in a
    // slot its pool has already placed.
    Object(const Vector3& startPosition, const Vector3& startScale, const Vector3& startVelocity, const HitBox& hitBox,
           DrawLayerId layer, ObjectCategory objectCategory, float startAngle);
};

// Damage of a blow with the attack values a and b, raised by the attacker's
// level: (a + b, wrapped to 32 bits) x (1 + level x 0.00025), truncated; the
// low 32 bits of that.
uint32_t calcDamage(uint32_t a, uint32_t b, uint32_t level);
