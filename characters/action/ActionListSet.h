// The five kinds' action lists, kinds 1 (the player) to 5 (DarkSlime),
// owned by the world context from its creation to its end.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/action/ActionListModel.h"

#include <array>
#include <cstdint>
#include <memory>

class Action;

class ActionListSet {
public:
    static constexpr uint32_t kListCount = 5;

    // The five lists in kind order; one that cannot be made stays null.
    ActionListSet();
    // Deletes them in the same order.
    ~ActionListSet();
    ActionListSet(const ActionListSet&) = delete;
    ActionListSet& operator=(const ActionListSet&) = delete;

    // Binds every list's actions to the rows, kinds 1 to 5; false at the
    // first list that fails or is missing. The start-up loading step calls
    // it once the data tables are read.
    bool initialize();

    // Init of the kind's list; null for a kind outside 1-5 or a list
    // without it.
    Action* getInitialAction(CharacterKind kind) const;
    // The kind's list; null outside 1-5.
    ActionListModel* getList(CharacterKind kind) const;

    // By kind - 1.
    std::array<std::unique_ptr<ActionListModel>, kListCount> lists;
};
