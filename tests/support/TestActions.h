// Action states made by a test: each runs the step the test gives it and
// writes every call into its list's journal, and a list of them takes a
// kind's place in the world's action lists for as long as it is installed.
#pragma once

#include "characters/action/Action.h"
#include "characters/action/ActionContext.h"
#include "characters/action/ActionListModel.h"
#include "characters/action/ActionListSet.h"
#include "world/WorldContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TestAction final : public Action {
public:
    // Without a step the state stays.
    using Step = std::function<Action*(TestAction& self, ActionContext& context)>;

    struct Call {
        ActionId id;
        uint32_t frameCounter;  // as the step found it
        uint32_t input;         // ActionContext::getInput
        bool operator==(const Call&) const = default;
    };

    TestAction(ActionListModel* owner, ActionId actionId, Step body, std::vector<Call>& calls)
        : Action(owner, actionId), step(std::move(body)), journal(calls)
    {
    }

    Action* update(ActionContext& context) override
    {
        journal.push_back(Call{id, *context.frameCounter, context.getInput()});
        return step ? step(*this, context) : this;
    }

    Step step;
    std::vector<Call>& journal;
};

class TestActionList final : public ActionListModel {
public:
    explicit TestActionList(CharacterKind listKind, ActionListSet* owner = nullptr)
        : ActionListModel(owner), kind(listKind)
    {
    }

    TestAction& add(ActionId id, TestAction::Step step = {})
    {
        auto action = std::make_unique<TestAction>(this, id, std::move(step), journal);
        TestAction& made = *action;
        // Bound at once; a state of a kind without a row runs unbound.
        made.initialize();
        hold(std::move(action));
        return made;
    }

    CharacterKind getCharacterKind() const override { return kind; }

    // A step that goes on to another of this list's states through transit.
    TestAction::Step goTo(ActionId next)
    {
        return [this, next](TestAction& self, ActionContext& context) {
            return context.transit(this, self.id, next);
        };
    }

    CharacterKind kind;
    std::vector<TestAction::Call> journal;
};

// Puts a list in a kind's place in the world's action lists, binds it to the
// rows, and puts the old one back when it goes.
class InstalledActions {
public:
    InstalledActions(WorldContext& world, std::unique_ptr<ActionListModel> list) : world_(world)
    {
        const auto kind = static_cast<uint32_t>(list->getCharacterKind());
        if (!world.actionLists || kind < 1 || kind > ActionListSet::kListCount) {
            ADD_FAILURE() << "no place for kind " << kind;
            return;
        }
        slot_ = kind - 1;
        list->set = world.actionLists.get();
        EXPECT_TRUE(list->initialize()) << "the test states do not bind to the rows";
        previous_ = std::exchange(world.actionLists->lists[slot_], std::move(list));
    }
    ~InstalledActions()
    {
        if (slot_ < ActionListSet::kListCount && world_.actionLists) {
            world_.actionLists->lists[slot_] = std::move(previous_);
        }
    }
    InstalledActions(const InstalledActions&) = delete;
    InstalledActions& operator=(const InstalledActions&) = delete;

private:
    WorldContext& world_;
    uint32_t slot_ = ActionListSet::kListCount;
    std::unique_ptr<ActionListModel> previous_;
};
