// A box object of the collisions pool that belongs to an owner (a character
// or a projectile). The plain form only registers and draws its debug quad;
// AttackCollision adds the blow it deals. The pool's pass registers every
// box each frame so the hit tests of the collide pass can find their
// neighbourhood.
#pragma once

#include "engine/object/CObject.h"
#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"

#include <array>

class Collision : public Object {
public:
    // At the position, scale (1, 1, 1), no motion, a zero box, in the hit-box
    // layer, colour (0, 0, 0, 0).
    Collision(Object* boxOwner, const Vector3& at);
    // Ends this frame's box registration.
    ~Collision() override;

    // The debug quad in the colour, untextured, into the object's layer.
    void draw() override;

    // The owner while it is alive, else null.
    Object* getOwner() const;

    // A slot of the collisions pool large enough for an AttackCollision,
    // placed at the tail; null when the pool is full. Construct in it at once.
    static void* allocate();
    // The frame's pass over the whole pool: update each box; a survivor is
    // registered for drawing and in the box registry, the others deleted.
    static void updateAll();

    std::array<Vector3, 4> corners{};
    std::array<float, 4> colour{0.0f, 0.0f, 0.0f, 0.0f};
    CObject owner;
    CTask boxNode;  // this frame's BoxNode
};
