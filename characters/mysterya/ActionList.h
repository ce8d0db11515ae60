// The states of the player, kind 1 (ids 0-67).
#pragma once

#include "characters/action/ActionListModel.h"

namespace MysteryA {

class ActionList final : public ActionListModel {
public:
    // Seam: the states are made here once they exist; until then the list
    // holds none and every id gives null.
    explicit ActionList(ActionListSet* owner) : ActionListModel(owner) {}
    CharacterKind getCharacterKind() const override { return CharacterKind::Player; }
};

} // namespace MysteryA
