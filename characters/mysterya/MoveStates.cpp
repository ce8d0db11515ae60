// The player's moves: standing, walking, running, braking, the jump from
// crouch to landing, the guard with its sneak and dodge.
#include "characters/mysterya/States.h"

#include "characters/Character.h"
#include "characters/action/ActionStep.h"
#include "characters/action/DirectionTables.h"
#include "characters/action/InputBits.h"
#include "characters/action/SharedSteps.h"
#include "characters/mysterya/Weapons.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// A dodge: this fast along the tapped direction, and this fast upward.
constexpr float kAvoidSpeed = 4.0f;
constexpr float kAvoidLift = 3.0f;
// A dodge ends with the ground speed cut to this share.
constexpr float kAvoidLandingShare = 0.1f;
// JumpDown lets fire through only from this world frame on.
constexpr uint32_t kFirstAerialFireFrame = 10;

// Without a world the frame reads 0. JumpDown then never lets fire through by its fire gate, and
// the double-tap windows are measured from 0.
uint32_t worldFrame(const ActionStep& step)
{
    return step.context.world ? step.context.world->frameCount : 0;
}

// A weapon state, unless the code holds no weapon: a state the list does not
// hold would take the player out of the game.
std::optional<Action*> goToWeapon(ActionStep& step, ActionId id)
{
    // Ids are compared by order: None and whatever lies above it count as no state. The caller
    // gets nullopt, as if nothing had been pressed, and goes on to its next check.
    if (id >= ActionId::None) {
        return std::nullopt;
    }
    return step.goTo(id);
}

std::optional<Action*> reloadCheck(ActionStep& step, bool aerial)
{
    // A press counts, not a held button. If the weapon cannot reload now, the press is ignored and
    // the later checks still run in the same step.
    if (step.pressed(kInputReload) && MysteryA::canReload(&step.context)) {
        return goToWeapon(step, aerial ? MysteryA::aerialReloadActionOf(&step.context)
                                       : MysteryA::reloadActionOf(&step.context));
    }
    return std::nullopt;
}

std::optional<Action*> fireCheck(ActionStep& step)
{
    if (step.pressed(kInputFire)) {
        // Which state this is depends on the weapon in hand, and it can be an empty-magazine one,
        // as isAimed expects.
        return goToWeapon(step, MysteryA::fireActionOf(&step.context));
    }
    return std::nullopt;
}

// Gives reloadCheck the one-parameter form that firstOf's list takes, fixed to the ground version.
std::optional<Action*> groundReload(ActionStep& step)
{
    return reloadCheck(step, false);
}

std::optional<Action*> retireOrHit(ActionStep& step)
{
    return step.retireOrHitCheck();
}

// Retire; then only a blow the guard cannot block: one it blocks leaves no
// pending hit.
std::optional<Action*> retireOrUnblockable(ActionStep& step)
{
    // Retire comes first, so a player who is out does not start a hit reaction instead.
    if (auto next = step.retireCheck()) {
        return next;
    }
    if (step.hitPending() && step.unblockable()) {
        return step.takeHit();
    }
    return std::nullopt;
}

std::optional<Action*> jumpCheck(ActionStep& step)
{
    if (step.pressed(kInputJump)) {
        return step.goTo(ActionId::JumpStart);
    }
    return std::nullopt;
}

bool isAimed(ActionId id)
{
    // The empty state counts too, so the weapon can be aimed with an empty magazine.
    return id == ActionId::Weapon3 || id == ActionId::Weapon3Empty;
}

bool isAerialAimed(ActionId id)
{
    return id == ActionId::Weapon3Aerial || id == ActionId::Weapon3AerialEmpty;
}

// The aimed weapon fires while guard is held instead of guarding.
std::optional<Action*> guardCheck(ActionStep& step)
{
    // Held, not pressed: guard kept down through a landing or another state takes effect at the
    // first step that reaches this check.
    if (!step.held(kInputGuard)) {
        return std::nullopt;
    }
    const ActionId aimed = MysteryA::fireActionOf(&step.context);
    // Here a code with no weapon needs no test of its own: None is not an aimed id, so it ends in
    // Guard.
    return step.goTo(isAimed(aimed) ? aimed : ActionId::Guard);
}

using Check = std::optional<Action*> (*)(ActionStep&);

// The first check that switches, in order.
std::optional<Action*> firstOf(ActionStep& step, std::initializer_list<Check> checks)
{
    // The order of the list is the priority. Once a check switches, the later ones must not run,
    // because a check may already have changed the facing or begun the next state.
    for (const Check check : checks) {
        if (auto next = check(step)) {
            return next;
        }
    }
    return std::nullopt;
}

// A direction pressed, released and pressed again within the row's window,
// no action button among the three: a run that way.
std::optional<Action*> runTapCheck(ActionStep& step)
{
    const Direction8 now = step.direction();
    const InputHistoryEntry h1 = step.context.getHistory(1, InputHistoryEntry{});
    const InputHistoryEntry h0 = step.context.getHistory(0, InputHistoryEntry{});
    // The test for None comes first because a released pad would otherwise match an entry without
    // a direction. The window is exclusive: with a window of 10, a first tap at frame 92 still
    // counts at frame 101 (9) but not at 102 (10).
    if (now == Direction8::None || ((step.input() | h0.bits | h1.bits) & kInputActionBits) != 0 ||
        now != directionFromInputBits(h1.bits) || worldFrame(step) - h1.frame >= step.row().doubleTapWindow) {
        return std::nullopt;
    }
    *step.context.facing = now;
    // The facing is already turned, so Run's 45 degree test starts from the tapped direction and
    // not from the old one.
    return step.goTo(ActionId::Run);
}

// A hop along the held direction during which blows pass through.
void launchDodge(ActionStep& step)
{
    // Needs a held direction, which avoidTap has just made sure of. The avoiding flag set below
    // stays on through the hop; Avoid sets it back to normal on touching the ground.
    step.launch(kAvoidSpeed, kAvoidLift);
    *step.context.stateFlag = Character::kStateAvoiding;
}

// While guarding: a direction tapped twice within the window, guard held
// through all three inputs, neither fire nor jump among them.
bool avoidTap(const ActionStep& step)
{
    const Direction8 now = step.direction();
    const InputHistoryEntry h1 = step.context.getHistory(1, InputHistoryEntry{});
    const InputHistoryEntry h0 = step.context.getHistory(0, InputHistoryEntry{});
    const uint32_t input = step.input();
    // The OR finds a barred button in any of the three inputs, the AND demands guard in all of
    // them: guard let go between the two taps clears its bit and the dodge is off.
    return now != Direction8::None && ((input | h0.bits | h1.bits) & (kInputFire | kInputJump)) == 0 &&
           (input & h0.bits & h1.bits & kInputGuard) != 0 && now == directionFromInputBits(h1.bits) &&
           worldFrame(step) - h1.frame < step.row().doubleTapWindow;
}

// The weapon ring held open by the player.
bool ringHeld(const ActionStep& step)
{
    // For a character that is not the player the menu button changes nothing in these states.
    return step.held(kInputMenu) && step.isPlayer();
}

bool horizontallyStill(const ActionStep& step)
{
    // An exact comparison: the smallest leftover speed still counts as moving. The vertical speed
    // is left out.
    return step.context.velocity->x == 0.0f && step.context.velocity->z == 0.0f;
}

// The checks of the three airborne jump states before their own motion:
// reload, the ring (which takes the steering away this step), aerial fire
// (turning to the held direction unless guarding) and aiming. `menuHeld`
// tells the caller to fall without steering.
std::optional<Action*> airborneChecks(ActionStep& step, bool fireAllowed, bool& menuHeld)
{
    // Callers start `menuHeld` at false, since this only ever sets it to true. Reload stands
    // before the ring, so it works with the ring open.
    if (auto next = reloadCheck(step, true)) {
        return next;
    }
    if (ringHeld(step)) {
        MysteryA::syncWeaponHud(step.context);
        menuHeld = true;
    }
    // Asked once for both uses below. An open ring does not return early, so firing and aiming
    // stay possible while it is held.
    const ActionId aerial = MysteryA::aerialFireActionOf(&step.context);
    // The None test is made here rather than through goToWeapon, so that a weaponless code does
    // not turn the player either.
    if (fireAllowed && step.pressed(kInputFire) && aerial < ActionId::None) {
        if (!step.held(kInputGuard) && step.directionHeld()) {
            *step.context.facing = step.direction();
        }
        return step.goTo(aerial);
    }
    // Guard alone is enough to aim, and `fireAllowed` is not asked: JumpDown can enter the aimed
    // state even while it holds back fire.
    if (step.held(kInputGuard) && isAerialAimed(aerial)) {
        return step.goTo(aerial);
    }
    return std::nullopt;
}

}  // namespace

namespace MysteryA {

template <>
Action* ActionInit::update(ActionContext& context)
{
    ActionStep step(*this, context);
    // Armed before the meter below asks for the current magazine. This happens for every character
    // in this state, while the display is set only for the player, and only with a world.
    armWeapons(*context.weaponState);
    if (step.isPlayer() && context.world) {
        const WorldContext& w = *context.world;
        w.setWeaponMenuSelected(kStartCode);
        w.setWeaponMeterWeapon(weaponIndexOf(kStartCode));
        w.setWeaponMeterAmmo(currentMagazine(&context));
    }
    return step.goTo(ActionId::Neutral);
}

template <>
Action* ActionNeutral::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    // Nothing under the feet: the fall starts before any input is looked at, so the ground moves
    // below can count on standing.
    if (step.height() > 0.0f) {
        return step.goTo(ActionId::JumpDown);
    }
    if (auto next = reloadCheck(step, false)) {
        return *next;
    }
    // With the ring open the direction buttons neither walk nor run and guard does nothing; only
    // fire and jump still leave the stand.
    if (ringHeld(step)) {
        syncWeaponHud(context);
        if (auto next = fireCheck(step)) {
            return *next;
        }
        if (auto next = jumpCheck(step)) {
            return *next;
        }
        return step.standLooping();
    }
    // The run tap has to be tried before the plain direction test below. Walk does not look for
    // double taps, so a second tap that got through to it would be lost as a run.
    if (auto next = firstOf(step, {fireCheck, jumpCheck, guardCheck, runTapCheck})) {
        return *next;
    }
    if (!step.directionHeld()) {
        return step.standLooping();
    }
    return step.goTo(ActionId::Walk);
}

template <>
Action* ActionWalk::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = firstOf(step, {retireOrHit, groundReload})) {
        return *next;
    }
    if (ringHeld(step)) {
        syncWeaponHud(context);
        // Brake has its own ring branch, so the player slows to a stop there while the ring stays
        // open.
        return step.goTo(ActionId::Brake);
    }
    if (auto next = firstOf(step, {fireCheck, jumpCheck, guardCheck})) {
        return *next;
    }
    if (!step.directionHeld()) {
        return step.goTo(ActionId::Brake);
    }
    step.walkAt(step.row().walkSpeed);
    step.loopFrame();
    *context.facing = step.direction();
    return step.stay();
}

template <>
Action* ActionRun::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = firstOf(step, {retireOrHit, groundReload})) {
        return *next;
    }
    // Only a run of at least runFrames steps needs braking. With runFrames at 20, stopping at
    // counter 19 goes straight to Neutral, at 20 through Brake.
    const bool ranLong = step.counter() >= step.row().runFrames;
    if (ringHeld(step)) {
        syncWeaponHud(context);
        return step.goTo(ranLong ? ActionId::Brake : ActionId::Neutral);
    }
    if (auto next = firstOf(step, {fireCheck, jumpCheck, guardCheck})) {
        return *next;
    }
    // Running holds within 45 degrees of the facing.
    const Direction8 now = step.direction();
    // Facing right, right and the two diagonals beside it keep the run going, while straight up
    // ends it. Because the facing follows the held direction each step, a full turn is possible in
    // steps of 45 degrees.
    const auto beside = neighbourDirections(*context.facing);
    const bool stop = now == Direction8::None || (now != *context.facing && now != beside[0] && now != beside[1]);
    if (stop) {
        return step.goTo(ranLong ? ActionId::Brake : ActionId::Neutral);
    }
    step.walkAt(step.row().runSpeed);
    step.loopFrame();
    *context.facing = now;
    return step.stay();
}

template <>
Action* ActionBrake::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = firstOf(step, {retireOrHit, groundReload})) {
        return *next;
    }
    // As in Neutral, the open ring leaves only fire and jump, but the remaining speed decides here
    // whether to go on braking or to stand.
    if (ringHeld(step)) {
        syncWeaponHud(context);
        if (auto next = firstOf(step, {fireCheck, jumpCheck})) {
            return *next;
        }
        if (horizontallyStill(step)) {
            return step.goTo(ActionId::Neutral);
        }
        return step.standLooping();
    }
    if (auto next = firstOf(step, {fireCheck, jumpCheck, guardCheck})) {
        return *next;
    }
    // Tested before the run tap: a second tap at the moment of rest is not lost, since Neutral
    // makes the same check.
    if (horizontallyStill(step)) {
        return step.goTo(ActionId::Neutral);
    }
    // The usual way into a run from walking: the first tap walks, its release leads here, the
    // second tap is caught here before the direction test sends it back to Walk.
    if (auto next = runTapCheck(step)) {
        return *next;
    }
    if (!step.directionHeld()) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Walk);
}

template <>
Action* ActionJumpStart::update(ActionContext& context)
{
    ActionStep step(*this, context);
    return SharedSteps::jumpStart(step);
}

template <>
Action* ActionJumpUp::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    // The press that started the jump is not a shot or a reload.
    bool menuHeld = false;
    // The first step, counter 0, skips the airborne checks. An open ring still counts in it, so
    // that the steering is off from the start.
    if (step.counter() != 0) {
        if (auto next = airborneChecks(step, true, menuHeld)) {
            return *next;
        }
    } else if (ringHeld(step)) {
        syncWeaponHud(context);
        menuHeld = true;
    }
    // With jumpUpEndSpeed at 2, a rise of 2.0 continues and one of 1.9 goes over into JumpTurn.
    if (context.velocity->y < step.row().jumpUpEndSpeed) {
        return step.goTo(ActionId::JumpTurn);
    }
    step.fall(menuHeld);
    step.clampFrame();
    return step.stay();
}

template <>
Action* ActionJumpTurn::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    bool menuHeld = false;
    if (auto next = airborneChecks(step, true, menuHeld)) {
        return *next;
    }
    if (context.velocity->y > 0.0f) {
        step.fall(menuHeld);
        step.clampFrame();
        return step.stay();
    }
    // At or past the top any small downward speed is dropped, so every JumpDown reached from here
    // begins its fall from zero.
    context.velocity->y = 0.0f;
    return step.goTo(ActionId::JumpDown);
}

template <>
Action* ActionJumpDown::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    bool menuHeld = false;
    // The count is the world's, not this state's: fire is held back only early in the world's run,
    // however long the fall has lasted.
    if (auto next = airborneChecks(step, worldFrame(step) > kFirstAerialFireFrame, menuHeld)) {
        return *next;
    }
    if (step.height() > 0.0f) {
        step.fall(menuHeld);
        // Looped where JumpUp and JumpTurn clamp, because the length of a fall is open.
        step.loopFrame();
        return step.stay();
    }
    step.land();
    return step.goTo(ActionId::Landing);
}

template <>
Action* ActionLanding::update(ActionContext& context)
{
    ActionStep step(*this, context);
    return SharedSteps::landing(step);
}

template <>
Action* ActionGuardDeploy::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = retireOrUnblockable(step)) {
        return *next;
    }
    // With guardDeployFrames at 4, counters 0 to 3 stand and 4 moves on to Guard. Until then only
    // Retire or an unblockable blow leaves this state.
    if (step.counter() < step.row().guardDeployFrames) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Guard);
}

template <>
Action* ActionGuard::update(ActionContext& context)
{
    ActionStep step(*this, context);
    // Runs before the checks, so the script gets its turn even in the step that leaves the guard.
    context.runScript(row, id);
    if (auto next = firstOf(step, {retireOrUnblockable, groundReload, fireCheck, jumpCheck})) {
        return *next;
    }
    if (!step.held(kInputGuard)) {
        return step.goTo(ActionId::GuardCancel);
    }
    // Has to precede the direction test, or the second tap would become a sneak. The first tap
    // does go to Sneaking, which returns here on release, in time for the second.
    if (avoidTap(step)) {
        launchDodge(step);
        return step.goTo(ActionId::Avoid);
    }
    if (!step.directionHeld()) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Sneaking);
}

template <>
Action* ActionGuardCancel::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    // The guard is already down: the full hit check above applies, not the guard's milder one.
    if (step.counter() < step.row().guardCancelFrames) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Neutral);
}

template <>
Action* ActionSneaking::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = firstOf(step, {retireOrHit, groundReload, fireCheck, jumpCheck})) {
        return *next;
    }
    // Letting go of guard here skips GuardCancel, unlike in Guard.
    if (!step.held(kInputGuard)) {
        return step.goTo(ActionId::Neutral);
    }
    if (!step.directionHeld()) {
        return step.goTo(ActionId::Guard);
    }
    // Sneaking keeps the facing.
    step.walkAt(step.row().sneakSpeed);
    step.loopFrame();
    return step.stay();
}

template <>
Action* ActionAvoid::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if (auto next = step.retireCheck()) {
        return *next;
    }
    // No hit check: no blow lands while avoiding.
    Vector3& v = *context.velocity;
    // The dodge starts on the ground, so the height alone would end it at once. Counters 0 and 1
    // are let through to give the lift time to take the player up.
    if (step.counter() > 1 && step.height() <= 0.0f) {
        step.land();
        // A ground speed of 3.0 goes into Landing as 0.3, so the dodge does not slide on.
        v.x *= kAvoidLandingShare;
        v.z *= kAvoidLandingShare;
        *context.stateFlag = Character::kStateNormal;
        return step.goTo(ActionId::Landing);
    }
    context.airFriction();
    // With gravity 0.5 and a cap of 8, a rise of 3.0 becomes 2.5 and a fall of -7.8 becomes -8,
    // not -8.3. `v` refers to the context's velocity, so the result carries over to the next step.
    v.y = std::max(v.y - step.row().gravity, -step.row().fallSpeedCap);
    context.move(v);
    step.clampFrame();
    return step.stay();
}

}  // namespace MysteryA
