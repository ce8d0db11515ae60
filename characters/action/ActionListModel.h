// The states of one character kind. A concrete list makes its actions in its
// constructor (hold) and owns them; getAction answers any other id with null.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/action/Action.h"
#include "world/tables/ActionId.h"

#include <array>
#include <memory>

class ActionListSet;

class ActionListModel {
public:
    explicit ActionListModel(ActionListSet* owner) : set(owner) {}
    virtual ~ActionListModel() = default;
    ActionListModel(const ActionListModel&) = delete;
    ActionListModel& operator=(const ActionListModel&) = delete;

    // The state of an id; null for one the list does not hold.
    virtual Action* getAction(ActionId id) const;
    virtual CharacterKind getCharacterKind() const = 0;
    // Action::initialize of every held action in id order; false at the
    // first that fails.
    virtual bool initialize();

    ActionListSet* set;

protected:
    // Takes a state into the list at its own id, replacing one held there.
    // A null action or one with the none id is dropped.
    void hold(std::unique_ptr<Action> action);

private:
    std::array<std::unique_ptr<Action>, kActionCount> actions_{};
};
