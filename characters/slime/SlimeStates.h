// The thirteen states every slime kind holds (Init, Neutral, Walk, Brake,
// the five of the jump, Jab1, Hit, AerialHit, Retire): one class per kind
// and id, each kind's named in its own namespace (Slime::ActionNeutral,
// RedSlime::ActionJab1, ...). The kinds share every step but two: a
// MetalSlime's Neutral never jumps, and a DarkSlime's JumpUp runs its frame
// script. Everything else that sets them apart is in their rows.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/action/Action.h"
#include "world/tables/ActionId.h"

#include <array>
#include <cstdint>
#include <memory>

class ActionContext;
class ActionListModel;

namespace SlimeStates {

inline constexpr uint32_t kStateCount = 13;
inline constexpr std::array<ActionId, kStateCount> kStateIds = {
    ActionId::Init,     ActionId::Neutral, ActionId::Walk,     ActionId::Brake,     ActionId::JumpStart,
    ActionId::JumpUp,   ActionId::JumpTurn, ActionId::JumpDown, ActionId::Landing,  ActionId::Jab1,
    ActionId::Hit,      ActionId::AerialHit, ActionId::Retire,
};

template <CharacterKind kKind, ActionId kId>
class State final : public Action {
public:
    static_assert(kKind >= CharacterKind::Slime && kKind <= CharacterKind::DarkSlime, "a slime kind");

    explicit State(ActionListModel* owner) : Action(owner, kId) {}
    Action* update(ActionContext& context) override;
};

// The kind's thirteen states, in id order; one that could not be made is
// null.
template <CharacterKind kKind>
std::array<std::unique_ptr<Action>, kStateCount> makeStates(ActionListModel* list);

}  // namespace SlimeStates
