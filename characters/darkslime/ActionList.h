// The states of the DarkSlime, kind 5 (the Slime's 13 ids).
#pragma once

#include "characters/action/ActionListModel.h"

namespace DarkSlime {

class ActionList final : public ActionListModel {
public:
    // Seam: the states are made here once they exist; until then the list
    // holds none and every id gives null.
    explicit ActionList(ActionListSet* owner) : ActionListModel(owner) {}
    CharacterKind getCharacterKind() const override { return CharacterKind::DarkSlime; }
};

} // namespace DarkSlime
