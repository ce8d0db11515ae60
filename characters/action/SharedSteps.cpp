/*
 * Steps three short states by testing for interruptions first, then the frame counter or stun, and
 * only then leaving for the next state. A step that leaves returns the result of the next state's
 * first step, which has already run.
 */
#include "characters/action/SharedSteps.h"

#include "characters/action/ActionStep.h"
#include "characters/action/InputBits.h"
#include "world/tables/CharacterRow.h"

namespace {

// Releasing jump before this frame of JumpStart makes a short hop.
constexpr uint32_t kShortHopFrames = 5;
constexpr float kShortHopFactor = 0.7f;
constexpr float kDirectedJumpFactor = 0.9f;
constexpr uint32_t kShortHopBit = 0x1;

}  // namespace

namespace SharedSteps {

Action* jumpStart(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    uint32_t& word = *step.context.actionWord;
    // The release shows for one step only, so the action word remembers it until take-off.
    if (step.released(kInputJump) && step.counter() < kShortHopFrames) {
        word |= kShortHopBit;
    }
    if (step.counter() < step.row().jumpStartFrames) {
        return step.standClamped();
    }
    float speed = step.row().jumpSpeed;
    // The factors multiply: a short hop with a direction held takes off at 0.7 * 0.9 = 0.63 of
    // jumpSpeed.
    if (word & kShortHopBit) {
        speed *= kShortHopFactor;
    }
    if (step.directionHeld()) {
        speed *= kDirectedJumpFactor;
    }
    step.context.velocity->y = speed;
    return step.goTo(ActionId::JumpUp);
}

Action* landing(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    const bool idle = (step.input() & (kInputDirectionBits | kInputActionBits)) == 0;
    // With landingFrames 10 and landingCancelFrames 4, held input leaves at counter 4 and no input
    // at 10.
    if ((idle || step.counter() < step.row().landingCancelFrames) && step.counter() < step.row().landingFrames) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Neutral);
}

Action* hit(ActionStep& step)
{
    if (auto next = step.retireCheck()) {
        return *next;
    }
    if (step.height() != 0.0f) {
        return step.goTo(ActionId::AerialHit);
    }
    // Entering Hit runs this step at once with counter 0. Without the counter test, a blow still
    // pending then would make takeHit call this step again without end.
    if (step.counter() != 0 && step.hitPending()) {
        return step.takeHit();
    }
    int32_t& stun = *step.context.hitStun;
    if (stun > 0) {
        step.stand();
        step.clampFrame();
        --stun;
        return step.stay();
    }
    // This also lifts a negative stun to 0.
    stun = 0;
    return step.goTo(ActionId::Neutral);
}

}  // namespace SharedSteps
