// The states of the RedSlime, kind 3: the thirteen slime states.
#pragma once

#include "characters/action/ActionListModel.h"
#include "characters/slime/SlimeStates.h"

#include <memory>
#include <utility>

namespace RedSlime {

// Binds the shared slime states to this kind at compile time, so a change in SlimeStates reaches
// the RedSlime too.
template <ActionId kId>
using State = SlimeStates::State<CharacterKind::RedSlime, kId>;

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

// Fills itself on construction with one set of states built for this kind and given this list as
// their parent.
class ActionList final : public ActionListModel {
public:
    explicit ActionList(ActionListSet* owner) : ActionListModel(owner)
    {
        // The elements are taken by non-const reference because a unique_ptr can only be moved.
        // Each one is left empty once hold has taken over the state.
        for (std::unique_ptr<Action>& state : SlimeStates::makeStates<CharacterKind::RedSlime>(this)) {
            hold(std::move(state));
        }
    }
    CharacterKind getCharacterKind() const override { return CharacterKind::RedSlime; }
};

} // namespace RedSlime
