/*
 * Keeps one owned action per id in a fixed array, so finding a state is a bounds check and an
 * index.
 */
#include "characters/action/ActionListModel.h"

Action* ActionListModel::getAction(ActionId id) const
{
    const auto i = static_cast<uint32_t>(id);
    return i < kActionCount ? actions_[i].get() : nullptr;
}

bool ActionListModel::initialize()
{
    for (const auto& action : actions_) {
        // Empty slots are skipped, so a kind that lacks some states still initializes.
        if (action && !action->initialize()) {
            return false;
        }
    }
    return true;
}

void ActionListModel::hold(std::unique_ptr<Action> action)
{
    if (!action) {
        return;
    }
    const auto i = static_cast<uint32_t>(action->id);
    if (i < kActionCount) {
        actions_[i] = std::move(action);
    }
}
