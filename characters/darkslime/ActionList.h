// The states of the DarkSlime, kind 5: the thirteen slime states.
// Its JumpUp runs its frame script.
#pragma once

#include "characters/action/ActionListModel.h"
#include "characters/slime/SlimeStates.h"

#include <memory>
#include <utility>

namespace DarkSlime {

// Binds the shared slime states to this kind. Each id gives a distinct type, so the kind is fixed
// at compile time.
template <ActionId kId>
using State = SlimeStates::State<CharacterKind::DarkSlime, kId>;

using ActionInit = State<ActionId::Init>;
using ActionNeutral = State<ActionId::Neutral>;
using ActionWalk = State<ActionId::Walk>;
using ActionBrake = State<ActionId::Brake>;
using ActionJumpStart = State<ActionId::JumpStart>;
using ActionJumpUp = State<ActionId::JumpUp>;
using ActionJumpTurn = State<ActionId::JumpTurn>;
using ActionJumpDown = State<ActionId::JumpDown>;
using ActionLanding = State<ActionId::Landing>;
using ActionJab1 = State<ActionId::Jab1>;
using ActionHit = State<ActionId::Hit>;
using ActionAerialHit = State<ActionId::AerialHit>;
using ActionRetire = State<ActionId::Retire>;

class ActionList final : public ActionListModel {
public:
    // The body runs once the ActionListModel base is complete, so hold may be called and `this`
    // handed to the states.
    explicit ActionList(ActionListSet* owner) : ActionListModel(owner)
    {
        // The loop variable is a reference because a unique_ptr can't be copied; the move passes
        // ownership to the list.
        for (std::unique_ptr<Action>& state : SlimeStates::makeStates<CharacterKind::DarkSlime>(this)) {
            hold(std::move(state));
        }
    }
    // A call made from the base constructor would not reach this override.
    CharacterKind getCharacterKind() const override { return CharacterKind::DarkSlime; }
};

} // namespace DarkSlime
