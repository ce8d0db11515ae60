/*
 * Checks what an update pass does when its steps change the list they are walked from. Hooks on
 * the probe tasks delete neighbours, delete themselves, place new tasks or clear the pool in
 * mid-pass; the journal then gives the ids visited, and idsOf gives the tasks left. A step that
 * answers false has its task deleted by the pass. Tasks placed behind the current one are reached
 * in the same pass, those placed ahead of it are not.
 */
#include "engine/task/Mover.h"
#include "engine/task/TaskList.h"

#include "ProbeTask.h"

#include <gtest/gtest.h>

namespace {

ProbeTask* findId(TaskList& list, int id)
{
    // The cast relies on the list holding nothing but ProbeTask objects. Callers use the result
    // without a null check, so they must ask for an id they have placed.
    for (Task* t = list.getFirst(); t; t = t->getNext()) {
        if (static_cast<ProbeTask*>(t)->id() == id) {
            return static_cast<ProbeTask*>(t);
        }
    }
    return nullptr;
}

ProbeTask* spawnBack(ProbeTask& self, int id)
{
    return TaskList::createBack<ProbeTask>(self.getOwner(), self.journal(), id);
}

enum class Act {
    Keep,
    Finish,             // answers false
    DeleteNext,         // deletes the task after it, keeps itself
    DeletePrev,         // deletes the task before it, keeps itself
    FinishTakingPrev,   // answers false; its destructor deletes the task before it
    DeleteSelfDirectly, // delete this, then answers true
    SpawnBack,          // places task 100 at the tail
    SpawnFront,         // places task 100 ahead of everything
    FinishSpawningBack, // answers false; its destructor places task 100 at the tail
    ReplaceSelf,        // deletes itself and places task 100, which reuses its slot
};

void script(ProbeTask& task, Act act)
{
    switch (act) {
    case Act::Keep:
        break;
    case Act::Finish:
        task.onUpdate = [](ProbeTask&) { return false; };
        break;
    case Act::DeleteNext:
        // The step removes the very task the pass would go to next, so a pass that fetched the
        // next pointer before running the step would follow a dead task.
        task.onUpdate = [](ProbeTask& self) {
            delete self.getNext();
            return true;
        };
        break;
    case Act::DeletePrev:
        task.onUpdate = [](ProbeTask& self) {
            delete self.getPrev();
            return true;
        };
        break;
    case Act::FinishTakingPrev:
        task.onUpdate = [](ProbeTask&) { return false; };
        // The hook runs while the task is still linked, so getPrev() works. For the first task it
        // gives null, and deleting null does nothing.
        task.onDestroy = [](ProbeTask& self) { delete self.getPrev(); };
        break;
    case Act::DeleteSelfDirectly:
        // Answers true for a task that no longer exists. The pass must find out by itself that the
        // task is gone, and must not read its links to move on.
        task.onUpdate = [](ProbeTask& self) {
            delete &self;
            return true;
        };
        break;
    case Act::SpawnBack:
        task.onUpdate = [](ProbeTask& self) {
            spawnBack(self, 100);
            return true;
        };
        break;
    case Act::SpawnFront:
        task.onUpdate = [](ProbeTask& self) {
            // Tasks from createBack store priority 0, so -100 puts this one at the head, behind
            // the pass's back.
            new (self.getOwner(), -100.0f) ProbeTask(self.journal(), 100);
            return true;
        };
        break;
    case Act::FinishSpawningBack:
        task.onUpdate = [](ProbeTask&) { return false; };
        task.onDestroy = [](ProbeTask& self) { spawnBack(self, 100); };
        break;
    case Act::ReplaceSelf:
        task.onUpdate = [](ProbeTask& self) {
            // Owner, journal and index are copied out first because self must not be read after
            // the delete. The slot freed last is handed out first, so the replacement takes over
            // the same address and index.
            TaskList* list = self.getOwner();
            Journal* journal = self.journal();
            const uint16_t slot = self.getIndex();
            delete &self;
            ProbeTask* replacement = TaskList::createBack<ProbeTask>(list, journal, 100);
            EXPECT_EQ(replacement->getIndex(), slot);
            return true;
        };
        break;
    }
}

TEST(TaskListUpdatePass, VisitsEachTaskOnceWhateverTheStepsDelete)
{
    struct Case {
        const char* name;
        std::vector<Act> acts;  // task i runs acts[i]
        std::vector<int> updated;
        std::vector<int> remaining;
    };
    using A = Act;
    // In the row where a destructor deletes the previous task, task 1 has already run when task 2
    // removes it, so it counts as updated but does not remain. Where task 1 deletes the next one,
    // task 2 is missing from both lists. Spawned tasks show up as 100.
    const Case cases[] = {
        {"all keep", {A::Keep, A::Keep, A::Keep}, {0, 1, 2}, {0, 1, 2}},
        {"first finishes", {A::Finish, A::Keep, A::Keep}, {0, 1, 2}, {1, 2}},
        {"middle finishes", {A::Keep, A::Finish, A::Keep}, {0, 1, 2}, {0, 2}},
        {"last finishes", {A::Keep, A::Keep, A::Finish}, {0, 1, 2}, {0, 1}},
        {"neighbours finish", {A::Keep, A::Finish, A::Finish, A::Keep}, {0, 1, 2, 3}, {0, 3}},
        {"all finish", {A::Finish, A::Finish, A::Finish}, {0, 1, 2}, {}},
        {"deleting the next skips it", {A::Keep, A::DeleteNext, A::Keep, A::Keep}, {0, 1, 3}, {0, 1, 3}},
        {"deleting the previous", {A::Keep, A::Keep, A::DeletePrev, A::Keep}, {0, 1, 2, 3}, {0, 2, 3}},
        {"destructor deletes the previous", {A::Keep, A::Keep, A::FinishTakingPrev, A::Keep}, {0, 1, 2, 3}, {0, 3}},
        {"first destructor finds no previous", {A::FinishTakingPrev, A::Keep}, {0, 1}, {1}},
        {"deleting itself directly", {A::Keep, A::DeleteSelfDirectly, A::Keep}, {0, 1, 2}, {0, 2}},
        {"tail spawn is reached", {A::Keep, A::SpawnBack, A::Keep}, {0, 1, 2, 100}, {0, 1, 2, 100}},
        {"tail spawn by the last", {A::Keep, A::SpawnBack}, {0, 1, 100}, {0, 1, 100}},
        {"front spawn is not reached", {A::Keep, A::SpawnFront, A::Keep}, {0, 1, 2}, {100, 0, 1, 2}},
        {"spawn from a destructor", {A::Keep, A::FinishSpawningBack, A::Keep}, {0, 1, 2, 100}, {0, 2, 100}},
        {"replacement in the reused slot", {A::Keep, A::ReplaceSelf, A::Keep}, {0, 1, 2, 100}, {0, 2, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        // Eight slots leave room for a spawn: the longest script has four tasks, and a spawning
        // hook adds one.
        TaskList list(kProbeSlotSize, 8);
        for (size_t i = 0; i < c.acts.size(); ++i) {
            script(*TaskList::createBack<ProbeTask>(&list, &journal, static_cast<int>(i)), c.acts[i]);
        }
        list.updateAll();
        EXPECT_EQ(journal.updated, c.updated);
        EXPECT_EQ(idsOf(list), c.remaining);
        EXPECT_EQ(idsBackwards(list), c.remaining);
        EXPECT_EQ(list.getActiveCount(), c.remaining.size());
    }
}

TEST(TaskListUpdatePass, TasksPlacedByPriorityBehindTheCurrentOneAreReached)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 8);
    for (int i = 0; i < 5; ++i) {
        new (&list, static_cast<float>(i)) ProbeTask(&journal, i);
    }
    // Task 1 places one at 3.5, between 3 and 4, which is reached, and one
    // at 0.5, just ahead of itself, which is not.
    findId(list, 1)->onUpdate = [](ProbeTask& self) {
        // Ids echo the priorities: 35 sits at 3.5 and 5 at 0.5. The second lands between tasks 0
        // and 1, where the pass has already been, so it stays in the list without an update.
        new (self.getOwner(), 3.5f) ProbeTask(self.journal(), 35);
        new (self.getOwner(), 0.5f) ProbeTask(self.journal(), 5);
        return true;
    };
    list.updateAll();
    EXPECT_EQ(journal.updated, (std::vector<int>{0, 1, 2, 3, 35, 4}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{0, 5, 1, 2, 3, 35, 4}));
}

TEST(TaskListUpdatePass, APassStartedFromInsideAStepDoesNothing)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 4);
    for (int i = 0; i < 3; ++i) {
        TaskList::createBack<ProbeTask>(&list, &journal, i);
    }
    // If the inner updateAll ran, ids would appear in the journal more than once. The hook stays
    // installed, so the second pass below meets the nested calls again.
    findId(list, 1)->onUpdate = [](ProbeTask& self) {
        self.getOwner()->updateAll();
        self.getOwner()->sortByPriority();
        return true;
    };
    list.updateAll();
    EXPECT_EQ(journal.updated, (std::vector<int>{0, 1, 2}));

    // The pass leaves nothing of itself behind in the list.
    journal.updated.clear();
    list.updateAll();
    EXPECT_EQ(journal.updated, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{0, 1, 2}));
}

TEST(TaskListUpdatePass, ClearingThePoolFromAStepEndsThePass)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 4);
    for (int i = 0; i < 4; ++i) {
        TaskList::createBack<ProbeTask>(&list, &journal, i);
    }
    // The clear deletes the running task as well as those around it. Tasks 2 and 3 are gone before
    // their turn, and the true returned here must not bring the pass back to task 1.
    findId(list, 1)->onUpdate = [](ProbeTask& self) {
        self.getOwner()->clear();
        return true;
    };
    list.updateAll();
    EXPECT_EQ(journal.updated, (std::vector<int>{0, 1}));
    EXPECT_EQ(list.getActiveCount(), 0u);
    EXPECT_EQ(list.getFirst(), nullptr);
}

// A Mover with no update of its own stays; its fields start as the design says.
class PlainMover : public Mover {
public:
    PlainMover() = default;
    PlainMover(const Vector3& p, const Vector3& s, const Vector3& v, float a) : Mover(p, s, v, a) {}
};

TEST(MoverBase, KeepsItselfAndStartsFromItsConstructorValues)
{
    TaskList list(TaskList::slotSizeFor<PlainMover>(32), 2);
    PlainMover* plain = TaskList::createBack<PlainMover>(&list);
    PlainMover* placed = TaskList::createBack<PlainMover>(
        &list, Vector3{1.0f, 2.0f, 3.0f}, Vector3{2.0f, 2.0f, 2.0f}, Vector3{0.5f, 0.0f, -0.5f}, 90.0f);
    // Two passes over tasks without an update of their own: both must survive, and the counter
    // read below must still be 0, so a subclass that wants it to advance has to do so itself.
    list.updateAll();
    list.updateAll();
    EXPECT_EQ(list.getActiveCount(), 2u);

    EXPECT_EQ(plain->scale.x, 1.0f);
    EXPECT_EQ(plain->position.z, 0.0f);
    EXPECT_EQ(plain->frameCounter, 0u) << "the base never advances the counter";
    EXPECT_EQ(placed->position.y, 2.0f);
    EXPECT_EQ(placed->scale.z, 2.0f);
    EXPECT_EQ(placed->velocity.z, -0.5f);
    EXPECT_EQ(placed->angle, 90.0f);
}

TEST(TaskListUpdateEach, RunsAnyStepAndDeletesOnFalse)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 6);
    for (int i = 0; i < 6; ++i) {
        TaskList::createBack<ProbeTask>(&list, &journal, i);
    }
    std::vector<int> seen;
    // The given callable decides instead of the tasks' own update hooks, and its false deletes
    // just the same. Ids 0 and 3 are multiples of 3 and go, while the walk still sees all six.
    list.updateEach([&](Task& task) {
        const int id = static_cast<ProbeTask&>(task).id();
        seen.push_back(id);
        return id % 3 != 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(journal.destroyed, (std::vector<int>{0, 3}));
}

}  // namespace
