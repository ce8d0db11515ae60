// The player's weapon states, 31-67: fire, fire with an empty magazine and
// reload, each on the ground and in the air. What a weapon fires, and when,
// is in the states' frame scripts; the states give them their timing: a
// one-shot plays its animation once, the repeating weapon plays it again
// while fire is held, the aimed weapon waits at its first frame while the
// aim moves, the charged one holds its wind-up while fire is held.
#include "characters/mysterya/States.h"

#include "characters/action/ActionStep.h"
#include "characters/action/InputBits.h"
#include "characters/mysterya/Weapons.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>
#include <optional>

namespace {

// The aimed weapon's shot has been released.
constexpr uint32_t kShotBit = 0x1;
// The charged weapon's charge is over; the bits below count it.
constexpr uint32_t kChargeOverBit = 0x80000000u;
constexpr int32_t kFullCharge = 23;
// The wind-up is held at this frame while charging.
constexpr uint32_t kChargeHoldFrame = 13;

// What every weapon state does first: its script (which fires, counts the
// rounds and reloads), then Retire and Hit.
std::optional<Action*> weaponStart(ActionStep& step)
{
    step.context.runScript(step.self.row, step.self.id);
    return step.retireOrHitCheck();
}

bool animationRunning(const ActionStep& step)
{
    return step.counter() < step.seqLen();
}

// Standing through the animation, then Neutral.
Action* groundPlay(ActionStep& step)
{
    if (animationRunning(step)) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Neutral);
}

Action* oneShotGround(Action& self, ActionContext& context)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    return groundPlay(step);
}

Action* oneShotAir(Action& self, ActionContext& context)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    Action* next = self.aerialWeaponStep(context);
    if (next != &self) {
        return next;
    }
    step.clampFrame();
    return step.stay();
}

// The animation and the script from their start again.
void repeat(ActionStep& step)
{
    *step.context.actionWord = 0;
    *step.context.frameCounter = 0;
    step.context.resetScript(step.self.id);
}

bool againHeld(const ActionStep& step)
{
    return step.held(kInputFire) && !animationRunning(step);
}

bool magazineEmpty(const ActionContext& context)
{
    return MysteryA::currentMagazine(&context) == 0;
}

// Weapon2 and Weapon2Empty: one cycle after another while fire is held; the
// loaded one turns dry when its magazine runs out.
Action* repeatingGround(Action& self, ActionContext& context, bool loaded)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (againHeld(step)) {
        if (loaded && magazineEmpty(context)) {
            return step.goTo(ActionId::Weapon2Empty);
        }
        repeat(step);
    }
    return groundPlay(step);
}

Action* repeatingAir(Action& self, ActionContext& context, bool loaded)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (againHeld(step)) {
        if (loaded && magazineEmpty(context)) {
            return step.goTo(ActionId::Weapon2AerialEmpty);
        }
        if (step.height() < 0.0f) {
            step.land();
            return step.goTo(loaded ? ActionId::Weapon2 : ActionId::Weapon2Empty);
        }
        repeat(step);
    }
    if (!animationRunning(step)) {
        return self.aerialEnd(context);
    }
    if (step.height() <= 0.0f) {
        step.land();
        step.stand();
    } else {
        step.fall(false);
    }
    step.clampFrame();
    return step.stay();
}

// Fire pressed releases the aimed shot; true while it has not been.
bool stillAiming(ActionStep& step)
{
    uint32_t& word = *step.context.actionWord;
    if (step.pressed(kInputFire)) {
        word |= kShotBit;
    }
    return (word & kShotBit) == 0;
}

// The aim follows the direction buttons; until the shot the animation and
// its script wait at their start.
void aim(ActionStep& step, bool aiming)
{
    MysteryA::updateAim(step.self, step.context);
    if (aiming) {
        *step.context.frameCounter = 0;
    }
}

// Weapon3 and Weapon3Empty: guard held aims with the direction buttons; fire
// releases the shot and the animation plays on.
Action* aimedGround(Action& self, ActionContext& context)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    const bool aiming = stillAiming(step);
    if (aiming && step.pressed(kInputReload) && MysteryA::canReload(&context)) {
        return step.goTo(MysteryA::reloadActionOf(&context));
    }
    if (aiming && step.pressed(kInputJump)) {
        return step.goTo(ActionId::JumpStart);
    }
    if (!animationRunning(step)) {
        return step.goTo(ActionId::Neutral);
    }
    if (aiming && !step.held(kInputGuard)) {
        return step.goTo(ActionId::Neutral);
    }
    aim(step, aiming);
    return step.standClamped();
}

Action* aimedAir(Action& self, ActionContext& context)
{
    ActionStep step(self, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    const bool aiming = stillAiming(step);
    if (aiming && step.pressed(kInputReload) && MysteryA::canReload(&context)) {
        return step.goTo(MysteryA::aerialReloadActionOf(&context));
    }
    if (!animationRunning(step) || (aiming && !step.held(kInputGuard))) {
        return self.aerialEnd(context);
    }
    aim(step, aiming);
    if (step.height() <= 0.0f) {
        step.land();
        return step.goTo(ActionId::Landing);
    }
    // The direction buttons move the aim, not the player.
    step.fall(true);
    step.clampFrame();
    return step.stay();
}

// Weapon5: fire held winds the throw up to a full charge, holding the
// animation; letting go or the full charge throws.
bool charging(uint32_t word)
{
    const auto charge = static_cast<int32_t>(word);
    return charge >= 0 && charge < kFullCharge;
}

void chargeOne(ActionContext& context)
{
    *context.actionWord += 1;
    *context.frameCounter = std::min(*context.frameCounter, kChargeHoldFrame);
}

}  // namespace

namespace MysteryA {

// ---- Weapon1 (code 6): one shot.
template <>
Action* ActionWeapon1::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon1Aerial::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon1Empty::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon1AerialEmpty::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon1Reload::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon1AerialReload::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

// ---- Weapon2 (code 2): repeating while fire is held.
template <>
Action* ActionWeapon2::update(ActionContext& context)
{
    return repeatingGround(*this, context, true);
}

template <>
Action* ActionWeapon2Aerial::update(ActionContext& context)
{
    return repeatingAir(*this, context, true);
}

template <>
Action* ActionWeapon2Empty::update(ActionContext& context)
{
    return repeatingGround(*this, context, false);
}

template <>
Action* ActionWeapon2AerialEmpty::update(ActionContext& context)
{
    return repeatingAir(*this, context, false);
}

template <>
Action* ActionWeapon2Reload::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon2AerialReload::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

// ---- Weapon3 (code 7): aimed.
template <>
Action* ActionWeapon3::update(ActionContext& context)
{
    return aimedGround(*this, context);
}

template <>
Action* ActionWeapon3Aerial::update(ActionContext& context)
{
    return aimedAir(*this, context);
}

template <>
Action* ActionWeapon3Empty::update(ActionContext& context)
{
    return aimedGround(*this, context);
}

template <>
Action* ActionWeapon3AerialEmpty::update(ActionContext& context)
{
    return aimedAir(*this, context);
}

template <>
Action* ActionWeapon3Reload::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (!animationRunning(step)) {
        return step.goTo(ActionId::Neutral);
    }
    updateAim(*this, context);
    return step.standClamped();
}

template <>
Action* ActionWeapon3AerialReload::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (!animationRunning(step)) {
        return aerialEnd(context);
    }
    updateAim(*this, context);
    if (step.height() > 0.0f) {
        step.fall(true);
        step.clampFrame();
        return step.stay();
    }
    step.land();
    return step.goTo(ActionId::Landing);
}

// ---- Weapon4 (code 1): one shot.
template <>
Action* ActionWeapon4::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon4Aerial::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon4Empty::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon4AerialEmpty::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon4Reload::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon4AerialReload::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

// ---- Weapon5 (code 3): charged while fire is held.
template <>
Action* ActionWeapon5::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (step.held(kInputFire) && charging(*context.actionWord)) {
        step.stand();
        chargeOne(context);
        step.clampFrame();
        return step.stay();
    }
    *context.actionWord |= kChargeOverBit;
    return groundPlay(step);
}

template <>
Action* ActionWeapon5Aerial::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = weaponStart(step)) {
        return *next;
    }
    if (step.released(kInputFire)) {
        *context.actionWord |= kChargeOverBit;
    }
    if (charging(*context.actionWord)) {
        chargeOne(context);
    }
    Action* next = aerialWeaponStep(context);
    if (next != this) {
        return next;
    }
    step.clampFrame();
    return step.stay();
}

template <>
Action* ActionWeapon5Empty::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon5AerialEmpty::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon5Reload::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon5AerialReload::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

// ---- Weapon6 (code 5): one shot.
template <>
Action* ActionWeapon6::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon6Aerial::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon6Empty::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon6AerialEmpty::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

template <>
Action* ActionWeapon6Reload::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

template <>
Action* ActionWeapon6AerialReload::update(ActionContext& context)
{
    return oneShotAir(*this, context);
}

// ---- Weapon7: no weapon code leads here.
template <>
Action* ActionWeapon7::update(ActionContext& context)
{
    return oneShotGround(*this, context);
}

}  // namespace MysteryA
