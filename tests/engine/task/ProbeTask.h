// Test Movers for the pool tests: each records its updates and destruction in
// a shared journal and runs a scripted step.
#pragma once

#include "engine/task/Mover.h"
#include "engine/task/TaskList.h"

#include <algorithm>
#include <vector>

struct Journal {
    std::vector<int> updated;
    std::vector<int> destroyed;
};

class ProbeTask : public Mover {
public:
    ProbeTask(Journal* journal, int id) : journal_(journal), id_(id) {}
    ~ProbeTask() override
    {
        journal_->destroyed.push_back(id_);
        if (onDestroy) {
            onDestroy(*this);
        }
    }

    bool update() override
    {
        journal_->updated.push_back(id_);
        ++frameCounter;
        return onUpdate ? onUpdate(*this) : true;
    }

    int id() const { return id_; }
    Journal* journal() const { return journal_; }

    bool (*onUpdate)(ProbeTask&) = nullptr;
    void (*onDestroy)(ProbeTask&) = nullptr;

private:
    Journal* journal_;
    int id_;
};

// A probe whose sort key is read from outside at every comparison, like a
// node that sorts by its owner's position.
class ComputedPriorityTask : public ProbeTask {
public:
    ComputedPriorityTask(Journal* journal, int id, const float* key) : ProbeTask(journal, id), key_(key) {}
    float getPriority() const override { return *key_; }

private:
    const float* key_;
};

inline constexpr uint32_t kProbeSlotSize = TaskList::slotSizeFor<ProbeTask, ComputedPriorityTask>(32);
static_assert(kProbeSlotSize >= sizeof(ComputedPriorityTask));

// Ids of the active list, first to last.
inline std::vector<int> idsOf(const TaskList& list)
{
    std::vector<int> ids;
    for (Task* t = list.getFirst(); t; t = t->getNext()) {
        ids.push_back(static_cast<ProbeTask*>(t)->id());
    }
    return ids;
}

// The same walked from the tail, reversed: equal to idsOf when every prev
// link is right.
inline std::vector<int> idsBackwards(const TaskList& list)
{
    std::vector<int> ids;
    for (Task* t = list.getLast(); t; t = t->getPrev()) {
        ids.push_back(static_cast<ProbeTask*>(t)->id());
    }
    std::reverse(ids.begin(), ids.end());
    return ids;
}
