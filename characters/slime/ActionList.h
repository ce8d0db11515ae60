// The states of the Slime, kind 2 (13 ids from Init to Retire).
#pragma once

#include "characters/action/ActionListModel.h"

namespace Slime {

class ActionList final : public ActionListModel {
public:
    // Seam: the states are made here once they exist; until then the list
    // holds none and every id gives null.
    explicit ActionList(ActionListSet* owner) : ActionListModel(owner) {}
    CharacterKind getCharacterKind() const override { return CharacterKind::Slime; }
};

} // namespace Slime
