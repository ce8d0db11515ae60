/*
 * Checks that sorting a pool relinks its tasks by ascending priority and keeps equal ones in their
 * former order. The priorities live in float arrays outside the tasks, which hold pointers into
 * them, so a test reorders a list by changing floats and sorting again. Expected orders come from
 * hand-worked lists, from std::stable_sort, or from a twin pool sorted by the merge sort directly.
 * Walking the list in both directions afterwards shows whether the prev links were rebuilt along
 * with the next links.
 */
#include "engine/task/TaskList.h"

#include "ProbeTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

TEST(TaskListSort, IsStableAcrossManyEqualPriorities)
{
    for (const int count : {0, 1, 2, 3, 7, 3000}) {
        SCOPED_TRACE(count);
        std::mt19937 random(1234u + static_cast<unsigned>(count));
        std::uniform_int_distribution<int> bucket(0, 7);
        // Sized in full before any task is made, because the tasks keep pointers to the elements;
        // a vector that grew in the loop would move its storage and leave them dangling.
        std::vector<float> keys(static_cast<size_t>(count));
        Journal journal;
        TaskList list(kProbeSlotSize, 3000);
        for (int i = 0; i < count; ++i) {
            keys[static_cast<size_t>(i)] = static_cast<float>(bucket(random));
            TaskList::createBack<ComputedPriorityTask>(&list, &journal, i, &keys[static_cast<size_t>(i)]);
        }
        std::vector<int> expected(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            expected[static_cast<size_t>(i)] = i;
        }
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
        });

        list.sortByPriority();
        EXPECT_EQ(idsOf(list), expected);
        EXPECT_EQ(idsBackwards(list), expected) << "every prev link and the sentinel are restored";
        EXPECT_EQ(list.getActiveCount(), static_cast<uint32_t>(count));
    }
}

TEST(TaskListSort, ReadsComputedPrioritiesAnewEachTime)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 4);
    float keys[4] = {3.0f, 1.0f, 2.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        TaskList::createBack<ComputedPriorityTask>(&list, &journal, i, &keys[i]);
    }
    // The keys 3, 1, 2, 0 belong to ids 0 to 3, so the ascending order is 3 1 2 0. The second sort
    // starts from that order with keys -1, 1, 2, 5.
    list.sortByPriority();
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 1, 2, 0}));

    // The owners moved this frame.
    keys[0] = -1.0f;
    keys[3] = 5.0f;
    list.sortByPriority();
    EXPECT_EQ(idsOf(list), (std::vector<int>{0, 1, 2, 3}));
}

TEST(TaskListSort, MergeTakesTheFirstRunOnTiesAndTheCallerRestoresLinks)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 6);
    float keys[6] = {1.0f, 2.0f, 2.0f, 1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 6; ++i) {
        TaskList::createBack<ComputedPriorityTask>(&list, &journal, i, &keys[i]);
    }
    // Two sorted runs by hand: 0 1 2 | 3 4 5.
    TaskSlot* runA = list.getFirstSlot();
    // Run B has to be fetched before the cut, since the link overwritten on the next line is the
    // way to reach it. The sentinel marks the end of run A, just as it ends the list.
    TaskSlot* runB = runA->next->next->next;
    runA->next->next->next = list.getSentinel();
    TaskSlot* merged = list.merge(runA, runB);
    list.restoreLinks(merged);
    EXPECT_EQ(idsOf(list), (std::vector<int>{0, 3, 1, 2, 4, 5}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{0, 3, 1, 2, 4, 5}));

    // The raw sort, as the draw layers drive it.
    keys[5] = 0.0f;
    // The starting order is now 0 3 1 2 4 5. Task 5 drops to 0 and moves to the front; the ties at
    // 1 (0, 3) and at 2 (1, 2, 4) stay as they were.
    list.restoreLinks(list.mergeSort(list.getFirstSlot()));
    EXPECT_EQ(idsOf(list), (std::vector<int>{5, 0, 3, 1, 2, 4}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{5, 0, 3, 1, 2, 4}));
}

// Two pools built and changed the same way: one sorted by sortByPriority,
// the other by the merge sort itself, which is the order to keep.
struct TwinPools {
    TwinPools(uint32_t capacity, int count) : keys(static_cast<size_t>(count))
    {
        // Task i of either pool points at the same keys[i], so one write changes the priority in
        // both, and equal id lists mean equal orders.
        for (auto& list : lists) {
            list = std::make_unique<TaskList>(kProbeSlotSize, capacity);
            for (int i = 0; i < count; ++i) {
                TaskList::createBack<ComputedPriorityTask>(list.get(), &journal, i, &keys[static_cast<size_t>(i)]);
            }
        }
    }
    // Deletes the same tasks from both, leaving free slots between live ones.
    void deleteEvery(int step)
    {
        for (auto& list : lists) {
            // Collected first and deleted afterwards, because the walk needs getNext() of a task
            // that is still alive. With step 3, positions 0, 3, 6 and so on go, a third of the
            // list. The step must not be 0.
            std::vector<Task*> doomed;
            int position = 0;
            for (Task* t = list->getFirst(); t; t = t->getNext()) {
                if (position++ % step == 0) doomed.push_back(t);
            }
            for (Task* t : doomed) delete t;
        }
    }
    // Links both lists in an order that jumps around the slot block.
    void scramble(unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> any(0.0f, 1.0f);
        for (float& k : keys) k = any(random);
        // Both lists go through mergeSort here, so the starting order of the comparison does not
        // depend on sortByPriority, the function being checked.
        for (auto& list : lists) list->restoreLinks(list->mergeSort(list->getFirstSlot()));
    }
    void sortBoth()
    {
        lists[0]->sortByPriority();
        if (lists[1]->getActiveCount() > 0) lists[1]->restoreLinks(lists[1]->mergeSort(lists[1]->getFirstSlot()));
    }

    // Member order matters: the lists are declared last and so destroyed first, while the journal
    // their tasks write to and the keys they point at still exist.
    std::vector<float> keys;
    Journal journal;
    std::unique_ptr<TaskList> lists[2];
};

struct SortCase {
    std::string name;
    uint32_t capacity;
    int count;
    int deleteEvery;  // 0: none
    bool scramble;
    std::function<float(int i, int n, std::mt19937& random)> key;
};

float fewValues(int, int, std::mt19937& random)
{
    return static_cast<float>(std::uniform_int_distribution<int>(0, 7)(random));
}

float anyValue(int, int, std::mt19937& random)
{
    return std::uniform_real_distribution<float>(-5000.0f, 5000.0f)(random);
}

TEST(TaskListSort, GivesTheMergeSortsOrderForEveryList)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const uint32_t full = TaskList::kMaxCount - 1;
    // Sizes 63 and 64 straddle the point where, by the case names, the array sort takes over.
    // Signed zeros compare equal and must keep their order, though their bit patterns differ. A
    // NaN compares false with everything, so no sorted order is defined for it; the result still
    // has to match the twin's.
    const SortCase cases[] = {
        {"empty", 100, 0, 0, false, fewValues},
        {"one", 100, 1, 0, false, fewValues},
        {"just below the array sort", 100, 63, 0, false, fewValues},
        {"at the array sort", 100, 64, 0, false, fewValues},
        {"many ties", 3000, 3000, 0, true, fewValues},
        {"many ties with free slots between", 3000, 3000, 3, true, fewValues},
        {"few tasks in a large pool", full, 2000, 0, true, fewValues},
        {"full pool, many ties", full, static_cast<int>(full), 0, true, fewValues},
        {"full pool, distinct", full, static_cast<int>(full), 0, true, anyValue},
        {"full pool, already sorted", full, static_cast<int>(full), 0, false,
         [](int i, int, std::mt19937&) { return static_cast<float>(i) * 0.25f; }},
        {"full pool, reversed", full, static_cast<int>(full), 0, false,
         [](int i, int n, std::mt19937&) { return static_cast<float>(n - i); }},
        {"all equal", 500, 500, 0, true, [](int, int, std::mt19937&) { return 42.0f; }},
        {"signed zeros tie", 500, 500, 0, true,
         [](int i, int, std::mt19937&) { return i % 3 == 0 ? -0.0f : i % 3 == 1 ? 0.0f : -1e-30f; }},
        {"infinities and extremes", 500, 500, 0, true,
         [](int i, int, std::mt19937& random) {
             const float pick[] = {-inf, inf, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                   std::numeric_limits<float>::denorm_min(), -1.0f, 1.0f};
             return i % 2 == 0 ? pick[std::uniform_int_distribution<int>(0, 6)(random)] : anyValue(i, 0, random);
         }},
        {"a NaN among them", 500, 500, 0, true,
         [](int i, int, std::mt19937& random) { return i == 250 ? nan : fewValues(i, 0, random); }},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        TwinPools pools(c.capacity, c.count);
        if (c.deleteEvery > 0) pools.deleteEvery(c.deleteEvery);
        if (c.scramble) pools.scramble(99u);
        std::mt19937 random(7u);
        // Written after scramble, which fills the same keys with random values to shuffle the
        // links. From here the keys decide the order and the shuffled links decide the ties.
        for (int i = 0; i < c.count; ++i) {
            pools.keys[static_cast<size_t>(i)] = c.key(i, c.count, random);
        }
        pools.sortBoth();
        const std::vector<int> expected = idsOf(*pools.lists[1]);
        EXPECT_EQ(idsOf(*pools.lists[0]), expected);
        EXPECT_EQ(idsBackwards(*pools.lists[0]), expected) << "every prev link and the sentinel are restored";

        // Again from that order, as the next frame sorts its layer.
        for (int i = 0; i < c.count; ++i) {
            // The generator runs on, so the random cases get new keys, while cases computed from i
            // alone get the same keys again and sort a list already in order.
            pools.keys[static_cast<size_t>(i)] = c.key(i, c.count, random);
        }
        pools.sortBoth();
        EXPECT_EQ(idsOf(*pools.lists[0]), idsOf(*pools.lists[1])) << "second sort";
        EXPECT_EQ(idsBackwards(*pools.lists[0]), idsOf(*pools.lists[1])) << "second sort";
    }
}

// A sorted pool goes on placing, updating and freeing as before.
TEST(TaskListSort, LeavesThePoolWhole)
{
    Journal journal;
    TaskList list(kProbeSlotSize, 200);
    std::vector<float> keys(200);
    for (int i = 0; i < 150; ++i) {
        keys[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 11);
        TaskList::createBack<ComputedPriorityTask>(&list, &journal, i, &keys[static_cast<size_t>(i)]);
    }
    list.sortByPriority();
    delete list.getFirst();
    delete list.getLast();
    EXPECT_EQ(list.getActiveCount(), 148u);
    // Of 150 tasks two were deleted, and this one makes 149, the number of updates expected below.
    // Its 5.5 falls between the whole-number keys, which run from 0 to 10.
    EXPECT_NE(new (&list, 5.5f) ProbeTask(&journal, 500), nullptr);
    list.updateAll();
    EXPECT_EQ(journal.updated.size(), 149u);
    EXPECT_EQ(idsOf(list), idsBackwards(list));
    list.clear();
    EXPECT_EQ(list.getFreeCount(), 200);
}

}  // namespace
