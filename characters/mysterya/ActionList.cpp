/*
 * Builds the player's states by expanding the ids 0 to 67 into one State type each and handing
 * them to the list in id order.
 */
#include "characters/mysterya/ActionList.h"

#include "characters/mysterya/States.h"

#include <array>
#include <memory>
#include <new>
#include <utility>

namespace {

template <uint32_t... kIds>
std::array<std::unique_ptr<Action>, sizeof...(kIds)> makeStates(ActionListModel* list,
                                                                 std::integer_sequence<uint32_t, kIds...>)
{
    // The braces fix left-to-right construction, and a failed nothrow new leaves a null entry, so
    // later states keep their places.
    return {std::unique_ptr<Action>(new (std::nothrow) MysteryA::State<static_cast<ActionId>(kIds)>(list))...};
}

}  // namespace

namespace MysteryA {

ActionList::ActionList(ActionListSet* owner) : ActionListModel(owner)
{
    for (std::unique_ptr<Action>& state : makeStates(this, std::make_integer_sequence<uint32_t, kStateCount>{})) {
        hold(std::move(state));
    }
}

} // namespace MysteryA
