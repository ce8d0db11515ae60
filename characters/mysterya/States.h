// The player's states, kind 1: one class per ActionId from Init (0) to
// Weapon7 (67), named after its id (MysteryA::ActionNeutral is Neutral).
// They share one shape and differ only in their step, each defined with its
// kind: the moves and the guard in MoveStates.cpp, blows, recovery and
// Retire in HitStates.cpp, the weapons in WeaponStates.cpp.
#pragma once

#include "characters/action/Action.h"
#include "world/tables/ActionId.h"

// Both are named here only through pointers and references, so a declaration is enough; a file
// that defines a step needs the full types.
class ActionContext;
class ActionListModel;

namespace MysteryA {

// The id is a template argument, so each state is a type of its own without a handwritten class. A
// state holds no data here: what lasts between steps lives in the ActionContext.
template <ActionId kId>
class State final : public Action {
public:
    // Weapon7Empty is the first id past the player's range: State<Weapon7> compiles,
    // State<Weapon7Empty> stops the build.
    static_assert(kId < ActionId::Weapon7Empty, "the player has states 0 to 67");

    explicit State(ActionListModel* owner) : Action(owner, kId) {}
    // Has no general body. An id that is put to use without its own definition fails at link time,
    // not in the game.
    Action* update(ActionContext& context) override;
};

using ActionInit = State<ActionId::Init>;
using ActionNeutral = State<ActionId::Neutral>;
using ActionWalk = State<ActionId::Walk>;
using ActionRun = State<ActionId::Run>;
using ActionBrake = State<ActionId::Brake>;
using ActionJumpStart = State<ActionId::JumpStart>;
using ActionJumpUp = State<ActionId::JumpUp>;
using ActionJumpTurn = State<ActionId::JumpTurn>;
using ActionJumpDown = State<ActionId::JumpDown>;
using ActionLanding = State<ActionId::Landing>;
using ActionGuardDeploy = State<ActionId::GuardDeploy>;
using ActionGuard = State<ActionId::Guard>;
using ActionGuardCancel = State<ActionId::GuardCancel>;
using ActionSneaking = State<ActionId::Sneaking>;
using ActionAvoid = State<ActionId::Avoid>;
using ActionDetractCatch = State<ActionId::DetractCatch>;
using ActionCatch = State<ActionId::Catch>;
using ActionThrow = State<ActionId::Throw>;
using ActionJab1 = State<ActionId::Jab1>;
using ActionJab2 = State<ActionId::Jab2>;
using ActionRush = State<ActionId::Rush>;
using ActionAttack = State<ActionId::Attack>;
using ActionDashAttack = State<ActionId::DashAttack>;
using ActionAerialAttack = State<ActionId::AerialAttack>;
using ActionHit = State<ActionId::Hit>;
using ActionAerialHit = State<ActionId::AerialHit>;
using ActionGetThrownOut = State<ActionId::GetThrownOut>;
using ActionKnockBack = State<ActionId::KnockBack>;
using ActionUkemi = State<ActionId::Ukemi>;
using ActionRollUkemi = State<ActionId::RollUkemi>;
using ActionRetire = State<ActionId::Retire>;
using ActionWeapon1 = State<ActionId::Weapon1>;
using ActionWeapon1Aerial = State<ActionId::Weapon1Aerial>;
using ActionWeapon1Empty = State<ActionId::Weapon1Empty>;
using ActionWeapon1AerialEmpty = State<ActionId::Weapon1AerialEmpty>;
using ActionWeapon1Reload = State<ActionId::Weapon1Reload>;
using ActionWeapon1AerialReload = State<ActionId::Weapon1AerialReload>;
using ActionWeapon2 = State<ActionId::Weapon2>;
using ActionWeapon2Aerial = State<ActionId::Weapon2Aerial>;
using ActionWeapon2Empty = State<ActionId::Weapon2Empty>;
using ActionWeapon2AerialEmpty = State<ActionId::Weapon2AerialEmpty>;
using ActionWeapon2Reload = State<ActionId::Weapon2Reload>;
using ActionWeapon2AerialReload = State<ActionId::Weapon2AerialReload>;
using ActionWeapon3 = State<ActionId::Weapon3>;
using ActionWeapon3Aerial = State<ActionId::Weapon3Aerial>;
using ActionWeapon3Empty = State<ActionId::Weapon3Empty>;
using ActionWeapon3AerialEmpty = State<ActionId::Weapon3AerialEmpty>;
using ActionWeapon3Reload = State<ActionId::Weapon3Reload>;
using ActionWeapon3AerialReload = State<ActionId::Weapon3AerialReload>;
using ActionWeapon4 = State<ActionId::Weapon4>;
using ActionWeapon4Aerial = State<ActionId::Weapon4Aerial>;
using ActionWeapon4Empty = State<ActionId::Weapon4Empty>;
using ActionWeapon4AerialEmpty = State<ActionId::Weapon4AerialEmpty>;
using ActionWeapon4Reload = State<ActionId::Weapon4Reload>;
using ActionWeapon4AerialReload = State<ActionId::Weapon4AerialReload>;
using ActionWeapon5 = State<ActionId::Weapon5>;
using ActionWeapon5Aerial = State<ActionId::Weapon5Aerial>;
using ActionWeapon5Empty = State<ActionId::Weapon5Empty>;
using ActionWeapon5AerialEmpty = State<ActionId::Weapon5AerialEmpty>;
using ActionWeapon5Reload = State<ActionId::Weapon5Reload>;
using ActionWeapon5AerialReload = State<ActionId::Weapon5AerialReload>;
using ActionWeapon6 = State<ActionId::Weapon6>;
using ActionWeapon6Aerial = State<ActionId::Weapon6Aerial>;
using ActionWeapon6Empty = State<ActionId::Weapon6Empty>;
using ActionWeapon6AerialEmpty = State<ActionId::Weapon6AerialEmpty>;
using ActionWeapon6Reload = State<ActionId::Weapon6Reload>;
using ActionWeapon6AerialReload = State<ActionId::Weapon6AerialReload>;
using ActionWeapon7 = State<ActionId::Weapon7>;

// Each state's step, defined with its kind.
template <> Action* ActionInit::update(ActionContext& context);
// These declarations must be seen before a state is first used, or the compiler may instantiate
// the general member instead of the specialization. A new state needs its alias, its line here and
// one definition in a .cpp file.
template <> Action* ActionNeutral::update(ActionContext& context);
template <> Action* ActionWalk::update(ActionContext& context);
template <> Action* ActionRun::update(ActionContext& context);
template <> Action* ActionBrake::update(ActionContext& context);
template <> Action* ActionJumpStart::update(ActionContext& context);
template <> Action* ActionJumpUp::update(ActionContext& context);
template <> Action* ActionJumpTurn::update(ActionContext& context);
template <> Action* ActionJumpDown::update(ActionContext& context);
template <> Action* ActionLanding::update(ActionContext& context);
template <> Action* ActionGuardDeploy::update(ActionContext& context);
template <> Action* ActionGuard::update(ActionContext& context);
template <> Action* ActionGuardCancel::update(ActionContext& context);
template <> Action* ActionSneaking::update(ActionContext& context);
// Relies on Guard having launched the hop and set the avoiding flag before the switch; this step
// only flies it out and lands it.
template <> Action* ActionAvoid::update(ActionContext& context);
template <> Action* ActionDetractCatch::update(ActionContext& context);
template <> Action* ActionCatch::update(ActionContext& context);
template <> Action* ActionThrow::update(ActionContext& context);
template <> Action* ActionJab1::update(ActionContext& context);
template <> Action* ActionJab2::update(ActionContext& context);
template <> Action* ActionRush::update(ActionContext& context);
template <> Action* ActionAttack::update(ActionContext& context);
template <> Action* ActionDashAttack::update(ActionContext& context);
template <> Action* ActionAerialAttack::update(ActionContext& context);
template <> Action* ActionHit::update(ActionContext& context);
template <> Action* ActionAerialHit::update(ActionContext& context);
template <> Action* ActionGetThrownOut::update(ActionContext& context);
template <> Action* ActionKnockBack::update(ActionContext& context);
template <> Action* ActionUkemi::update(ActionContext& context);
template <> Action* ActionRollUkemi::update(ActionContext& context);
template <> Action* ActionRetire::update(ActionContext& context);
// Stands until the counter reaches the sequence length: at length 30, counter 29 still stands and
// 30 goes to Neutral. Buttons are not read by the step itself.
template <> Action* ActionWeapon1::update(ActionContext& context);
// aerialWeaponStep decides the motion. If it returns another state that one is taken at once; the
// frame is clamped only while this state goes on.
template <> Action* ActionWeapon1Aerial::update(ActionContext& context);
// Takes the same step as the loaded state; the difference comes from the script, which is run by
// the state's id.
template <> Action* ActionWeapon1Empty::update(ActionContext& context);
template <> Action* ActionWeapon1AerialEmpty::update(ActionContext& context);
template <> Action* ActionWeapon1Reload::update(ActionContext& context);
template <> Action* ActionWeapon1AerialReload::update(ActionContext& context);
// At the end of a cycle with fire held, an empty magazine leads to Weapon2Empty. Otherwise the
// action word, the frame counter and the script are reset together, so the next cycle fires like
// the first.
template <> Action* ActionWeapon2::update(ActionContext& context);
// Touching the ground in mid-cycle does not break the cycle off: it plays on standing. Only
// between cycles, with fire held and the height below zero, does the player change to the ground
// state.
template <> Action* ActionWeapon2Aerial::update(ActionContext& context);
// Does not ask for the magazine: the dry cycle repeats for as long as fire is held.
template <> Action* ActionWeapon2Empty::update(ActionContext& context);
template <> Action* ActionWeapon2AerialEmpty::update(ActionContext& context);
template <> Action* ActionWeapon2Reload::update(ActionContext& context);
template <> Action* ActionWeapon2AerialReload::update(ActionContext& context);
// Bit 0 of the action word records the shot. Before it the frame counter is put back to 0 each
// step, and reload, jump or letting go of guard leave; after it none of these do and the animation
// runs to its end.
template <> Action* ActionWeapon3::update(ActionContext& context);
// Falls without steering, since the direction buttons move the aim. Reaching the ground leads to
// Landing, whether or not the shot is out.
template <> Action* ActionWeapon3Aerial::update(ActionContext& context);
template <> Action* ActionWeapon3Empty::update(ActionContext& context);
template <> Action* ActionWeapon3AerialEmpty::update(ActionContext& context);
// Unlike the other reloads it keeps updating the aim, so the player can go on aiming while the
// magazine is changed.
template <> Action* ActionWeapon3Reload::update(ActionContext& context);
template <> Action* ActionWeapon3AerialReload::update(ActionContext& context);
template <> Action* ActionWeapon4::update(ActionContext& context);
template <> Action* ActionWeapon4Aerial::update(ActionContext& context);
template <> Action* ActionWeapon4Empty::update(ActionContext& context);
template <> Action* ActionWeapon4AerialEmpty::update(ActionContext& context);
template <> Action* ActionWeapon4Reload::update(ActionContext& context);
template <> Action* ActionWeapon4AerialReload::update(ActionContext& context);
// The action word counts the charge from 0 to 23 while the frame is held at 13 or below. Letting
// go or a count of 23 sets the top bit, which makes the word negative as a signed number, so
// pressing fire again cannot resume the charge.
template <> Action* ActionWeapon5::update(ActionContext& context);
// Charges until the release of fire is seen or the count is full, and keeps moving through the air
// meanwhile.
template <> Action* ActionWeapon5Aerial::update(ActionContext& context);
// No charge without a round: this is the plain one-shot step.
template <> Action* ActionWeapon5Empty::update(ActionContext& context);
template <> Action* ActionWeapon5AerialEmpty::update(ActionContext& context);
template <> Action* ActionWeapon5Reload::update(ActionContext& context);
template <> Action* ActionWeapon5AerialReload::update(ActionContext& context);
template <> Action* ActionWeapon6::update(ActionContext& context);
template <> Action* ActionWeapon6Aerial::update(ActionContext& context);
template <> Action* ActionWeapon6Empty::update(ActionContext& context);
template <> Action* ActionWeapon6AerialEmpty::update(ActionContext& context);
template <> Action* ActionWeapon6Reload::update(ActionContext& context);
template <> Action* ActionWeapon6AerialReload::update(ActionContext& context);
template <> Action* ActionWeapon7::update(ActionContext& context);

}  // namespace MysteryA
