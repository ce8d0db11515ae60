// The states of the player, kind 1 (ids 0-67; 68 and above give null).
#pragma once

#include "characters/action/ActionListModel.h"

#include <cstdint>

namespace MysteryA {

class ActionList final : public ActionListModel {
public:
    static constexpr uint32_t kStateCount = 68;

    // Makes the 68 states; one that cannot be made stays null.
    explicit ActionList(ActionListSet* owner);
    CharacterKind getCharacterKind() const override { return CharacterKind::Player; }
};

} // namespace MysteryA
