/*
 * Exercises a fixed-capacity pool of task slots that is also an ordered, doubly linked list. Probe
 * tasks carry an id and report their destruction to a shared journal, so a test reads list order
 * through idsOf and deletion order through the journal. Deleting a task gives its slot back to the
 * owning pool and raises the slot's generation, which lets a CTask handle tell a live task from a
 * later one at the same address.
 */
#include "engine/task/CTask.h"
#include "engine/task/SlotPoison.h"
#include "engine/task/TaskList.h"

#include "ProbeTask.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Goes through the class's own placement form, so the pool can refuse. A null from the allocation
// skips the constructor and becomes the result, which callers compare with nullptr.
ProbeTask* placeAt(TaskList& list, Journal& journal, int id, float priority)
{
    return new (&list, priority) ProbeTask(&journal, id);
}

ProbeTask* placeBack(TaskList& list, Journal& journal, int id)
{
    return TaskList::createBack<ProbeTask>(&list, &journal, id);
}

// Larger than the probe slots.
class BulkyTask : public Mover {
public:
    std::array<uint8_t, kProbeSlotSize + 1> payload{};
};

TEST(TaskListPool, HandsOutEverySlotOnceThenRefusesAndReusesTheLastFreedFirst)
{
    // Declared before the pool because locals are destroyed in reverse order: the pool's
    // destructor deletes the tasks left in it, and those still write their ids to the journal.
    Journal journal;
    TaskList list(kProbeSlotSize, 4);
    std::array<ProbeTask*, 4> tasks{};
    for (int i = 0; i < 4; ++i) {
        tasks[i] = placeBack(list, journal, i);
        ASSERT_NE(tasks[i], nullptr);
        EXPECT_EQ(tasks[i]->getIndex(), i + 2) << "slots are handed out as 2, 3, 4, ...";
        EXPECT_EQ(tasks[i]->getOwner(), &list);
    }
    EXPECT_EQ(list.getFreeCount(), 0);
    EXPECT_EQ(list.getActiveCount(), 4u);
    EXPECT_EQ(placeBack(list, journal, 9), nullptr);
    EXPECT_EQ(placeAt(list, journal, 9, 1.0f), nullptr);

    delete tasks[1];
    ProbeTask* again = placeBack(list, journal, 5);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getIndex(), 3);

    // Slot 2 is freed first and slot 4 second, so 4 comes back before 2. List order follows
    // placement, not slot index: id 3 survives and 5, 6, 7 queue behind it.
    delete tasks[0];
    delete tasks[2];
    EXPECT_EQ(placeBack(list, journal, 6)->getIndex(), 4) << "freed slots come back last in, first out";
    EXPECT_EQ(placeBack(list, journal, 7)->getIndex(), 2);
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 5, 6, 7}));
}

TEST(TaskListPool, PlacementByPriorityGoesBeforeTheFirstEqualOrHigher)
{
    struct Case {
        const char* name;
        std::vector<float> existing;  // placed in this order, ids 0, 1, ...
        float priority;               // the new task, id 9
        std::vector<int> expected;
    };
    // The existing tasks are placed by the same rule as the new one. With priorities 1, 2, 2, 3,
    // id 2 already lands ahead of id 1, giving 0 2 1 3; the new task at 2 then stops before id 2,
    // which yields 0 9 2 1 3.
    const Case cases[] = {
        {"empty list", {}, 3.0f, {9}},
        {"below all goes first", {1.0f, 2.0f}, 0.5f, {9, 0, 1}},
        {"above all goes last", {1.0f, 2.0f}, 5.0f, {0, 1, 9}},
        {"between", {1.0f, 3.0f}, 2.0f, {0, 9, 1}},
        {"equal goes before every equal", {1.0f, 2.0f, 2.0f, 3.0f}, 2.0f, {0, 9, 2, 1, 3}},
        {"equal to the last", {1.0f, 2.0f}, 2.0f, {0, 9, 1}},
        {"negative", {-1.0f, 0.0f}, -2.0f, {9, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        TaskList list(kProbeSlotSize, 8);
        for (size_t i = 0; i < c.existing.size(); ++i) {
            ASSERT_NE(placeAt(list, journal, static_cast<int>(i), c.existing[i]), nullptr);
        }
        ProbeTask* placed = placeAt(list, journal, 9, c.priority);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->getPriority(), c.priority);
        EXPECT_EQ(idsOf(list), c.expected);
        EXPECT_EQ(idsBackwards(list), c.expected);
    }
}

TEST(TaskListPool, TailPlacementIgnoresPrioritiesAndStoresZero)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 4);
    // The task at -5 goes ahead of the one at 5, so the list starts as 1, 0. By priority the tail
    // task's stored 0 would belong between them, yet it stays last.
    placeAt(list, journal, 0, 5.0f);
    placeAt(list, journal, 1, -5.0f);
    ProbeTask* tail = placeBack(list, journal, 2);
    EXPECT_EQ(tail->getPriority(), 0.0f);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 0, 2}));

    void* node = TaskList::allocateNode<ProbeTask>(&list);
    ASSERT_NE(node, nullptr);
    new (node) ProbeTask(&journal, 3);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 0, 2, 3}));
}

TEST(TaskListPool, PlacementAfterATaskGoesDirectlyBehindIt)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 8);
    ProbeTask* first = placeBack(list, journal, 0);
    ProbeTask* last = placeBack(list, journal, 1);
    // Both go directly behind task 0, so the later one ends up nearer to it: 0 2 1, then 0 3 2 1.
    // Task 4 follows the last task and becomes the new tail.
    ASSERT_NE(TaskList::createAfter<ProbeTask>(&list, first, &journal, 2), nullptr);
    ASSERT_NE(TaskList::createAfter<ProbeTask>(&list, first, &journal, 3), nullptr);
    ProbeTask* tail = TaskList::createAfter<ProbeTask>(&list, last, &journal, 4);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getPriority(), 0.0f);
    EXPECT_EQ(idsOf(list), (std::vector<int>{0, 3, 2, 1, 4}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{0, 3, 2, 1, 4}));

    // Refused: no anchor, an anchor of another pool, no pool.
    TaskList other(kProbeSlotSize, 2);
    ProbeTask* stranger = placeBack(other, journal, 5);
    EXPECT_EQ(TaskList::allocateAfter(sizeof(ProbeTask), &list, nullptr), nullptr);
    EXPECT_EQ(TaskList::allocateAfter(sizeof(ProbeTask), &list, stranger), nullptr);
    EXPECT_EQ(TaskList::allocateAfter(sizeof(ProbeTask), nullptr, first), nullptr);
    EXPECT_EQ(list.getFreeCount(), 3) << "a refusal takes no slot";
}

TEST(TaskListPool, RefusesMissingListsOversizedObjectsAndFullPools)
{
    Journal journal;
    TaskList full(kProbeSlotSize, 1);
    placeBack(full, journal, 0);
    TaskList roomy(kProbeSlotSize, 4);
    TaskList* none = nullptr;

    EXPECT_EQ(TaskList::allocateBack(sizeof(ProbeTask), none), nullptr);
    EXPECT_EQ(TaskList::allocateNode<ProbeTask>(none), nullptr);
    EXPECT_EQ(new (none, 1.0f) ProbeTask(&journal, 1), nullptr);
    EXPECT_EQ(TaskList::createBack<ProbeTask>(none, &journal, 1), nullptr);

    EXPECT_EQ(TaskList::allocateBack(sizeof(ProbeTask), &full), nullptr);
    EXPECT_EQ(new (&full, 1.0f) ProbeTask(&journal, 1), nullptr);

    EXPECT_FALSE(roomy.holds(sizeof(BulkyTask)));
    EXPECT_EQ(TaskList::allocateBack(sizeof(BulkyTask), &roomy), nullptr);
    // The new-expression passes sizeof(BulkyTask) to the allocation function, so the size check
    // covers this form too. The payload alone is one byte larger than a slot, whatever the base
    // adds.
    EXPECT_EQ(new (&roomy, 1.0f) BulkyTask, nullptr);
    EXPECT_EQ(TaskList::createBack<BulkyTask>(&roomy), nullptr);
    EXPECT_EQ(roomy.getFreeCount(), 4) << "a refusal takes no slot";
    EXPECT_TRUE(journal.destroyed.empty()) << "a refused task is never constructed";

    TaskList empty(kProbeSlotSize, 0);
    EXPECT_EQ(placeBack(empty, journal, 1), nullptr);
}

TEST(TaskListPool, MakingRoomDeletesTheOldestTaskOnlyWhenThePoolIsFull)
{
    Journal journal;
    TaskList full(kProbeSlotSize, 3);
    for (int id = 0; id < 3; ++id) {
        placeBack(full, journal, id);
    }
    // The call returns raw storage, so the outer new has to construct a task in it. Starting from
    // 0 1 2, placing 3 deletes 0 and placing 4 deletes 1.
    new (TaskList::allocateBackReplacingOldest(sizeof(ProbeTask), &full)) ProbeTask(&journal, 3);
    new (TaskList::allocateBackReplacingOldest(sizeof(ProbeTask), &full)) ProbeTask(&journal, 4);
    EXPECT_EQ(idsOf(full), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(journal.destroyed, (std::vector<int>{0, 1}));

    TaskList roomy(kProbeSlotSize, 4);
    placeBack(roomy, journal, 5);
    new (TaskList::allocateBackReplacingOldest(sizeof(ProbeTask), &roomy)) ProbeTask(&journal, 6);
    EXPECT_EQ(idsOf(roomy), (std::vector<int>{5, 6}));
    EXPECT_EQ(journal.destroyed.size(), 2u) << "a pool with room deletes nothing";

    // The pool is full here, so a call that made room first and checked the size afterwards would
    // lose task 2 for nothing.
    EXPECT_EQ(TaskList::allocateBackReplacingOldest(sizeof(BulkyTask), &full), nullptr);
    EXPECT_EQ(TaskList::allocateBackReplacingOldest(sizeof(ProbeTask), nullptr), nullptr);
    EXPECT_EQ(idsOf(full), (std::vector<int>{2, 3, 4})) << "a refusal deletes nothing";
}

TEST(TaskListPool, CountIsCappedBySixteenBitIndices)
{
    // 70000 is more than a 16-bit index can number (65535 at most), so the pool lowers the request
    // instead of letting indices wrap.
    TaskList list(16, 70000);
    EXPECT_EQ(list.getCount(), TaskList::kMaxCount);
    EXPECT_EQ(list.getFreeCount(), static_cast<int32_t>(TaskList::kMaxCount));
}

TEST(TaskListPool, SlotRecordSurvivesReuse)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 1);
    void* firstStorage = nullptr;
    // Placing and deleting in a pool of one slot brings the same storage back each round. Round 3,
    // for example, follows three destructions and so sees generation 3, while the index stays 2.
    for (uint32_t round = 0; round < 5; ++round) {
        ProbeTask* task = placeBack(list, journal, static_cast<int>(round));
        ASSERT_NE(task, nullptr);
        if (round == 0) {
            firstStorage = task;
        }
        EXPECT_EQ(static_cast<void*>(task), firstStorage);
        EXPECT_EQ(task->getIndex(), 2);
        EXPECT_EQ(task->getGeneration(), round) << "raised once per destruction, never reset";
        EXPECT_EQ(reinterpret_cast<uintptr_t>(task) % alignof(std::max_align_t), 0u);
        delete task;
    }
}

TEST(TaskListPool, ConstructingATaskOutsideAPoolStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Journal journal;
    EXPECT_DEATH({ ProbeTask onStack(&journal, 1); }, "outside a pool slot");

    // Memory from one pool slot, constructed somewhere else.
    TaskList list(kProbeSlotSize, 2);
    // The statement runs in a child process, so the slot it takes stays free in the parent's pool.
    // The buffer is aligned and large enough for the task; the constructor must object purely
    // because the address is not the slot's.
    EXPECT_DEATH(
        {
            alignas(std::max_align_t) std::byte elsewhere[kProbeSlotSize];
            TaskList::allocateBack(sizeof(ProbeTask), &list);
            new (elsewhere) ProbeTask(&journal, 1);
        },
        "outside the slot");
}

#ifdef QD_POOL_POISON
TEST(TaskListPool, ReadingADeletedTaskIsCaughtBySanitizerBuilds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Journal journal;
    TaskList list(kProbeSlotSize, 2);
    ProbeTask* task = placeBack(list, journal, 1);
    delete task;
    // The volatile access keeps the compiler from dropping a read whose value is unused. The
    // offset steps over the first sizeof(Task) bytes and must land in memory that is poisoned
    // after deletion.
    const volatile uint8_t* bytes = reinterpret_cast<const volatile uint8_t*>(task);
    EXPECT_DEATH({ [[maybe_unused]] const uint8_t b = bytes[sizeof(Task)]; }, "use-after-poison");
}
#endif

// A plain new-expression does not compile for pooled classes.
template <class T>
concept HeapConstructible = requires { new T(nullptr, 0); };
template <class T>
concept HeapArrayConstructible = requires { new T[2]; };
// The arguments nullptr and 0 fit the ProbeTask constructor, so it is the allocation that makes
// the first concept false. Inside requires, an ill-formed expression yields false instead of a
// compile error.
static_assert(!HeapConstructible<ProbeTask>);
static_assert(!HeapArrayConstructible<ProbeTask>);

TEST(CTaskHandle, FollowsTheTaskOnlyWhileItsGenerationMatches)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 1);
    CTask empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(CTask(nullptr).isValid());

    ProbeTask* first = placeBack(list, journal, 1);
    CTask handle(first);
    EXPECT_EQ(handle.get(), first);
    EXPECT_EQ(handle.getAs<ProbeTask>()->id(), 1);
    EXPECT_EQ(handle.getGeneration(), 0u);

    delete first;
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(handle.get(), nullptr);

    // The same slot, reused: the old handle stays dead, a new one works.
    ProbeTask* second = placeBack(list, journal, 2);
    // Equal addresses make this the hard case: the pointer would match again, and what differs is
    // the generation, 0 in the old handle against 1 in the slot since the first task was deleted.
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(handle.get(), nullptr);
    CTask fresh(second);
    EXPECT_EQ(fresh.get(), second);
    EXPECT_EQ(fresh.getGeneration(), 1u);

    fresh.reset();
    EXPECT_EQ(fresh.get(), nullptr);
    fresh.set(second);
    EXPECT_TRUE(fresh.isValid());
}

TEST(TaskListClear, DeletesFirstToLastEvenWhenDestructorsDeleteOthers)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 6);
    for (int i = 0; i < 6; ++i) {
        placeBack(list, journal, i);
    }
    // Task 1 takes task 4 down with it.
    static_cast<ProbeTask*>(list.getFirst()->getNext())->onDestroy = [](ProbeTask& self) {
        Task* t = self.getOwner()->getFirst();
        while (t && static_cast<ProbeTask*>(t)->id() != 4) {
            t = t->getNext();
        }
        delete t;
    };
    list.clear();
    // Task 4 is recorded right after 1, whose destructor removed it. The clear then goes on with 2
    // and 3 and must step over 4, or its slot would be freed twice.
    EXPECT_EQ(journal.destroyed, (std::vector<int>{0, 1, 4, 2, 3, 5}));
    EXPECT_EQ(list.getFreeCount(), 6);
    EXPECT_EQ(list.getFirst(), nullptr);

    EXPECT_NE(placeBack(list, journal, 7), nullptr) << "a cleared pool is reusable";
}

TEST(TaskListClear, DestroyingThePoolDeletesItsTasks)
{
    Journal journal;
    {
        TaskList list(kProbeSlotSize, 3);
        placeBack(list, journal, 0);
        placeBack(list, journal, 1);
    }
    EXPECT_EQ(journal.destroyed, (std::vector<int>{0, 1}));
}

TEST(TaskListIterator, WalksInOrderAndErasesTheHeldTask)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 5);
    for (int i = 0; i < 5; ++i) {
        placeBack(list, journal, i);
    }
    std::vector<int> seen;
    TaskList::Iterator it = list.iterate();
    while (Task* t = it.next()) {
        const int id = static_cast<ProbeTask*>(t)->id();
        seen.push_back(id);
        if (id % 2 == 0) {
            it.erase();
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 3}));

    // A fresh iterator over the remaining 1 and 3. It holds 1, the first erase deletes that task,
    // and 3 must survive the second.
    it = list.iterate();
    ASSERT_NE(it.next(), nullptr);
    it.erase();
    it.erase();  // the position is cleared: nothing more is deleted
    EXPECT_EQ(idsOf(list), (std::vector<int>{3}));
    it.reset();
    EXPECT_EQ(it.next(), nullptr);
}

}  // namespace
