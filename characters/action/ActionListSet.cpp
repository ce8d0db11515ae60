/*
 * Builds the five kinds' action lists, initializes them and looks them up by kind. A kind's slot
 * is its number less one, so the constructor's order has to match the kind numbers.
 */
#include "characters/action/ActionListSet.h"

#include "characters/darkslime/ActionList.h"
#include "characters/metalslime/ActionList.h"
#include "characters/mysterya/ActionList.h"
#include "characters/redslime/ActionList.h"
#include "characters/slime/ActionList.h"

#include <new>

ActionListSet::ActionListSet()
{
    // A failed allocation leaves a null slot here, which initialize later reports as false.
    lists[0].reset(new (std::nothrow) MysteryA::ActionList(this));
    lists[1].reset(new (std::nothrow) Slime::ActionList(this));
    lists[2].reset(new (std::nothrow) RedSlime::ActionList(this));
    lists[3].reset(new (std::nothrow) MetalSlime::ActionList(this));
    lists[4].reset(new (std::nothrow) DarkSlime::ActionList(this));
}

ActionListSet::~ActionListSet()
{
    for (auto& list : lists) {
        // Left to itself the array would destroy its elements last to first.
        list.reset();
    }
}

bool ActionListSet::initialize()
{
    for (const auto& list : lists) {
        if (!list || !list->initialize()) {
            return false;
        }
    }
    return true;
}

ActionListModel* ActionListSet::getList(CharacterKind kind) const
{
    const auto k = static_cast<uint32_t>(kind);
    // Kind 0 fails the first test, so k - 1 cannot wrap; kind 5 reads lists[4].
    return k >= 1 && k <= kListCount ? lists[k - 1].get() : nullptr;
}

Action* ActionListSet::getInitialAction(CharacterKind kind) const
{
    const ActionListModel* list = getList(kind);
    return list ? list->getAction(ActionId::Init) : nullptr;
}
