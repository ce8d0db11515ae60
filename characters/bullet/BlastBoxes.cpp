/*
 * Runs an explosion's damage as a centre box and a ring of eight around it, held through handles.
 * allocate has to come first; arm then gives the boxes full strength, weaken rewrites the same
 * boxes with smaller values, disarm switches them off and release deletes them. A box that could
 * not be made leaves its handle empty, and the later passes tolerate that.
 */
#include "characters/bullet/BlastBoxes.h"

#include "characters/collision/AttackCollision.h"
#include "engine/object/HitBox.h"

#include <new>

namespace {

// Where box i sits, in blast sizes from the centre, and the compass yaw it
// pushes along (box 0's comes from the explosion's motion).
struct RingBox {
    float x;
    float z;
    float yaw;
};
// The ring runs clockwise from the upper left, each box pushing away from the centre: box 3 at (2,
// -2) pushes along 45, up-right.
constexpr std::array<RingBox, BlastBoxes::kCount> kRing = {{
    {0, 0, 0},
    {-2, -2, 315},
    {0, -2, 0},
    {2, -2, 45},
    {2, 0, 90},
    {2, 2, 135},
    {0, 2, 180},
    {-2, 2, 225},
    {-2, 0, 270},
}};

constexpr float kFirstPitch = -35.0f;
constexpr float kWeakPitch = -5.0f;
constexpr float kWeakKnock = 0.333f;
constexpr float kWeakStun = 0.4f;

// The share of a damage part, truncated toward zero.
uint32_t share(uint32_t part, double factor)
{
    // A part of 25 at 0.1 gives 2, and one below 10 gives 0.
    return static_cast<uint32_t>(static_cast<double>(part) * factor);
}

}  // namespace

void BlastBoxes::allocate(Object* owner)
{
    for (CTask& handle : boxes_) {
        void* slot = Collision::allocate();
        if (!slot) {
            // Boxes made so far stay in use; the remaining handles are not touched.
            return;
        }
        handle.set(new (slot) AttackCollision(owner));
    }
}

AttackCollision* BlastBoxes::get(uint32_t i) const
{
    return i < kCount ? boxes_[i].getAs<AttackCollision>() : nullptr;
}

void BlastBoxes::arm(const Blast& blast, float centreYaw)
{
    set(blast, centreYaw, false);
}

void BlastBoxes::weaken(const Blast& blast, float centreYaw)
{
    set(blast, centreYaw, true);
}

void BlastBoxes::set(const Blast& blast, float centreYaw, bool weakened)
{
    const float s = blast.size;
    // Centres lie two sizes apart and each box reaches one size to either side, so neighbours meet
    // edge to edge: at size 10 the nine cover -30 to 30.
    const HitBox reach{-s, -s, s, s, -3.0f * s, 3.0f * s};
    const float pitch = weakened ? kWeakPitch : kFirstPitch;
    const float knockSpeed = weakened ? blast.knockSpeed * kWeakKnock : blast.knockSpeed;
    // The weakened stun is truncated: 12 becomes 4, and 1 or 2 becomes 0.
    const uint32_t stun =
        weakened ? static_cast<uint32_t>(static_cast<float>(blast.hitStun) * kWeakStun) : blast.hitStun;
    for (uint32_t i = 0; i < kCount; ++i) {
        AttackCollision* box = get(i);
        if (!box) {
            continue;
        }
        const bool centre = i == 0;
        double factorA = 1.0;
        double factorB = 1.0;
        // With both damage parts at 100, the first arming gives the centre 100 and 100 and a ring
        // box 80 and 10; weakened, they get 50 and 1, and 40 and 0.
        if (weakened) {
            factorA = centre ? 0.5 : 0.4;
            factorB = centre ? 0.01 : 0.0;
        } else if (!centre) {
            factorA = 0.8;
            factorB = 0.1;
        }
        // The centre box has no outward side of its own, so the caller supplies its yaw.
        const float yaw = centre ? centreYaw : kRing[i].yaw;
        Vector3 knock{0.0f, 0.0f, 0.0f};
        scaleVector3(knock, directionFromAngles(pitch, yaw), knockSpeed);
        const Vector3 offset{kRing[i].x * s, 0.0f, kRing[i].z * s};
        // Setting the flag here also switches a disarmed box back on.
        box->active = true;
        box->setBlast(static_cast<uint16_t>(i), share(blast.damageA, factorA), share(blast.damageB, factorB), reach,
                      offset, knock, stun);
    }
}

void BlastBoxes::disarm()
{
    for (uint32_t i = 0; i < kCount; ++i) {
        if (AttackCollision* box = get(i)) {
            box->active = false;
        }
    }
}

void BlastBoxes::release()
{
    for (CTask& handle : boxes_) {
        delete handle.getAs<AttackCollision>();
        // Emptying the handle makes get answer null and a second release harmless.
        handle.reset();
    }
}
