#include "engine/task/TaskList.h"

#include "ProbeTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TEST(TaskListSort, IsStableAcrossManyEqualPriorities)
{
    for (const int count : {0, 1, 2, 3, 7, 3000}) {
        SCOPED_TRACE(count);
        std::mt19937 random(1234u + static_cast<unsigned>(count));
        std::uniform_int_distribution<int> bucket(0, 7);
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
    TaskSlot* runB = runA->next->next->next;
    runA->next->next->next = list.getSentinel();
    TaskSlot* merged = list.merge(runA, runB);
    list.restoreLinks(merged);
    EXPECT_EQ(idsOf(list), (std::vector<int>{0, 3, 1, 2, 4, 5}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{0, 3, 1, 2, 4, 5}));

    // The raw sort, as the draw layers drive it.
    keys[5] = 0.0f;
    list.restoreLinks(list.mergeSort(list.getFirstSlot()));
    EXPECT_EQ(idsOf(list), (std::vector<int>{5, 0, 3, 1, 2, 4}));
    EXPECT_EQ(idsBackwards(list), (std::vector<int>{5, 0, 3, 1, 2, 4}));
}

}  // namespace
