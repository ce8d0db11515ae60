// The nine attack boxes of an explosion: one at its centre and a ring of
// eight around it, each of the blast's size, reaching three times as far up
// and down. All nine share hit group 0 and the explosion as owner, so a
// target is struck once per explosion, by the first box in pool order that
// overlaps it, and never again when the boxes are weakened.
#pragma once

#include "characters/bullet/Blast.h"
#include "engine/task/CTask.h"

#include <array>
#include <cstdint>

class AttackCollision;
class Object;

class BlastBoxes {
public:
    static constexpr uint32_t kCount = 9;

    // Up to nine boxes owned by the explosion, stopping at the first the
    // collisions pool refuses.
    void allocate(Object* owner);
    // The first arming: the full blow pushing out and up from the centre,
    // the centre box along `centreYaw`.
    void arm(const Blast& blast, float centreYaw);
    // The later, weaker blow along the ground.
    void weaken(const Blast& blast, float centreYaw);
    void disarm();
    // Deletes the boxes still held.
    void release();

    // Box i while it exists, else null.
    AttackCollision* get(uint32_t i) const;

private:
    void set(const Blast& blast, float centreYaw, bool weakened);

    std::array<CTask, kCount> boxes_{};
};
