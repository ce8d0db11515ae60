/*
 * Turns the context's operations into the phrases a state's update is built from. The checks
 * return an optional: empty means the step carries on, a value is the action to return at once.
 * The motion helpers work on the character's velocity through the context's pointers, so whatever
 * runs later in the same step sees the change.
 */
#include "characters/action/ActionStep.h"

#include "characters/CharacterStatus.h"
#include "engine/util/MathUtil.h"
#include "world/tables/AnimationEntry.h"

Direction8 ActionStep::direction() const
{
    return directionFromInputBits(input());
}

uint32_t ActionStep::seqLen() const
{
    // A counter mod 0 would divide by zero.
    const uint32_t length = self.animation ? self.animation->seqLen : 0;
    return length > 0 ? length : 1;
}

bool ActionStep::hpZero() const
{
    return context.status->hp == 0;
}

std::optional<Action*> ActionStep::retireCheck()
{
    if (hpZero()) {
        return goTo(ActionId::Retire);
    }
    return std::nullopt;
}

std::optional<Action*> ActionStep::hitCheck()
{
    if (hitPending()) {
        return takeHit();
    }
    return std::nullopt;
}

std::optional<Action*> ActionStep::retireOrHitCheck()
{
    if (auto next = retireCheck()) {
        // This tests the optional, not the pointer in it: a null from a failed transit still ends
        // the step.
        return next;
    }
    return hitCheck();
}

void ActionStep::loopFrame()
{
    *context.animFrame = counter() % seqLen();
}

void ActionStep::stand()
{
    // Braking comes first, so the step moves by the already shortened velocity.
    context.brake();
    context.move(*context.velocity);
}

Action* ActionStep::standLooping()
{
    stand();
    loopFrame();
    return stay();
}

Action* ActionStep::standClamped()
{
    stand();
    clampFrame();
    return stay();
}

namespace {

// The held directions at a speed; a diagonal 1/sqrt(2) of it per axis.
Vector3 heldAt(const ActionContext& context, float speed)
{
    Vector3 v{0.0f, 0.0f, 0.0f};
    context.addInputAcceleration(v, speed);
    // Both axes are non-zero only on a diagonal, since opposite directions cancel to 0. At speed
    // 10 each axis becomes about 7.07, which keeps the length at 10.
    if (v.x != 0.0f && v.z != 0.0f) {
        v.x *= invSqrt2;
        v.z *= invSqrt2;
    }
    return v;
}

}  // namespace

void ActionStep::walkAt(float speed)
{
    *context.velocity = heldAt(context, speed);
    context.move(*context.velocity);
}

void ActionStep::launch(float speed, float lift)
{
    *context.velocity = heldAt(context, speed);
    // The assignment above sets y to 0, so the lift has to follow it.
    context.velocity->y = lift;
}

void ActionStep::fall(bool noSteering)
{
    context.move(context.airStep(noSteering));
}

void ActionStep::land()
{
    context.position->y = 0.0f;
    context.velocity->y = 0.0f;
}
