// The player taking blows and getting up from them, and Retire, where a game
// ends; and the states no move of the player leads to.
#include "characters/mysterya/States.h"

#include "characters/Character.h"
#include "characters/action/ActionStep.h"
#include "characters/action/InputBits.h"
#include "characters/action/SharedSteps.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>

namespace {

// A roll away after a recovery: this fast along the held direction, and
// this fast upward.
constexpr float kRollSpeed = 4.0f;
constexpr float kRollLift = 3.0f;
// Fire pressed this close to the ground recovers from an aerial blow; any
// press higher up spoils it.
constexpr float kRecoveryHeight = 32.0f;
constexpr uint32_t kRecoveryLowBit = 0x1;
constexpr uint32_t kRecoveryHighBit = 0x2;

// The states without behaviour of their own: HP 0 to Retire, else Neutral.
Action* idleStep(Action& self, ActionContext& context)
{
    ActionStep step(self, context);
    return step.goTo(step.hpZero() ? ActionId::Retire : ActionId::Neutral);
}

}  // namespace

namespace MysteryA {

template <>
Action* ActionDetractCatch::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionCatch::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionThrow::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionJab1::update(ActionContext& context)
{
    ActionStep step(*this, context);
    context.runScript(row, id);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    return step.goTo(ActionId::Weapon4);
}

template <>
Action* ActionJab2::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionRush::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionAttack::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionDashAttack::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionAerialAttack::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionHit::update(ActionContext& context)
{
    ActionStep step(*this, context);
    return SharedSteps::hit(step);
}

template <>
Action* ActionAerialHit::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireCheck()) {
        return *next;
    }
    if (step.counter() != 0 && step.hitPending()) {
        return step.takeHit();
    }
    if (step.height() <= 0.0f) {
        step.land();
        return step.goTo(*context.actionWord == kRecoveryLowBit ? ActionId::Ukemi : ActionId::Hit);
    }
    int32_t& stun = *context.hitStun;
    if (stun < 1) {
        stun = 0;
        return step.goTo(ActionId::JumpDown);
    }
    context.steerInAir();
    Vector3& v = *context.velocity;
    v.y = std::max(v.y - step.row().gravity, -step.row().fallSpeedCap);
    context.move(v);
    step.clampFrame();
    if (step.pressed(kInputFire)) {
        *context.actionWord |= step.height() <= kRecoveryHeight ? kRecoveryLowBit : kRecoveryHighBit;
    }
    --stun;
    return step.stay();
}

template <>
Action* ActionGetThrownOut::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionKnockBack::update(ActionContext& context)
{
    return idleStep(*this, context);
}

template <>
Action* ActionUkemi::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireCheck()) {
        return *next;
    }
    return step.goTo(step.directionHeld() ? ActionId::RollUkemi : ActionId::Neutral);
}

template <>
Action* ActionRollUkemi::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireCheck()) {
        return *next;
    }
    if (!step.directionHeld()) {
        return step.goTo(ActionId::Neutral);
    }
    step.launch(kRollSpeed, kRollLift);
    *context.stateFlag = Character::kStateAvoiding;
    return step.goTo(ActionId::Avoid);
}

template <>
Action* ActionRetire::update(ActionContext& context)
{
    ActionStep step(*this, context);
    // No hit and no input: the end plays out.
    if (step.counter() >= step.seqLen()) {
        if (step.isPlayer()) {
            if (context.world) {
                context.world->playerRetired = true;
            }
            return step.stay();
        }
        return step.goTo(ActionId::None);
    }
    *context.animFrame = std::min(step.counter(), step.seqLen() - 1);
    return step.stay();
}

}  // namespace MysteryA
