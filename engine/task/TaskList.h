// A fixed pool of equal slots with a circular active list and a LIFO free
// list threaded through the slots' own records. Allocated once; placing and
// deleting never allocate. Slot 0 is the active sentinel, slot 1 the free
// sentinel, and tasks get the indices 2 to count + 1.
#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskSlot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

class TaskList {
public:
    // Slot indices are 16-bit and include the two sentinels.
    static constexpr uint32_t kMaxCount = 65534;

    // The slot size a pool needs: the design's size or the largest class
    // placed in it, whichever is bigger. Pools declare it as a constant and
    // static_assert against it.
    template <class... T>
    static constexpr uint32_t slotSizeFor(uint32_t partSize)
    {
        return static_cast<uint32_t>(std::max({std::size_t{partSize}, sizeof(T)...}));
    }

    // A count above kMaxCount is cut to it; a block that cannot be allocated
    // leaves a pool of no slots, which refuses every placement.
    TaskList(uint32_t slotSize, uint32_t count);
    virtual ~TaskList();
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    // Tail placement with priority 0. The returned memory must be constructed
    // at once: new (memory) T(...). Null when the list is null, the object is
    // larger than a slot or no slot is free.
    static void* allocateBack(std::size_t size, TaskList* list) noexcept;
    // Tail placement in a pool that makes room: with no slot free, its first
    // task (the oldest, in a pool placed only at the tail) is deleted first.
    // Null, and nothing deleted, for a null list or an object larger than a
    // slot.
    static void* allocateBackReplacingOldest(std::size_t size, TaskList* list) noexcept;
    template <class NodeClass>
    static void* allocateNode(TaskList* list) noexcept
    {
        return allocateBack(sizeof(NodeClass), list);
    }
    template <class T, class... Args>
    static T* createBack(TaskList* list, Args&&... args)
    {
        static_assert(std::is_base_of_v<Task, T>);
        return new (allocateBack(sizeof(T), list)) T(std::forward<Args>(args)...);
    }

    // Placement with priority 0 directly behind `after`, a live task of the
    // list: the spatial registries keep each cell's nodes in one unbroken
    // run. Null as for allocateBack, and when `after` is null or belongs to
    // another list.
    static void* allocateAfter(std::size_t size, TaskList* list, const Task* after) noexcept;
    template <class T, class... Args>
    static T* createAfter(TaskList* list, const Task* after, Args&&... args)
    {
        static_assert(std::is_base_of_v<Task, T>);
        return new (allocateAfter(sizeof(T), list, after)) T(std::forward<Args>(args)...);
    }

    // One update pass over a pool of Movers: Mover::update on each task from
    // the first; a task answering false is deleted. Every task in the pool
    // must be a Mover.
    void updateAll();

    // The pass itself, for any per-task step (returning false deletes the
    // task). Tasks placed behind the current one are reached in the same
    // pass. A step may delete any task of the pool, itself included, and a
    // destructor may delete others: the pass resumes at the right place. A
    // nested pass over the same pool does nothing.
    template <class Step>
    void updateEach(Step&& step);

    // Deletes every active task, first to last, one at a time from the head
    // (destructors may delete other tasks).
    void clear();

    // Stable merge sort by Task::getPriority over the chain that starts at
    // `first` and runs through next links to the active sentinel. Only next
    // links are set; restoreLinks (or sortByPriority, which does both) puts
    // the sentinel and every prev link right again.
    TaskSlot* mergeSort(TaskSlot* first);
    TaskSlot* merge(TaskSlot* a, TaskSlot* b);
    void restoreLinks(TaskSlot* first);
    // Sorts the active list in place, with the merge sort's result exactly.
    // Does nothing during an update pass of this pool. A long list is sorted
    // as keys in an array that the pool makes at its first such sort and
    // keeps: merging a full layer along its links took longer than a frame.
    void sortByPriority();

    Task* getFirst() const { return liveFrom(active_->next); }
    Task* getLast() const { return liveBackFrom(active_->prev); }
    TaskSlot* getFirstSlot() const { return active_->next; }
    TaskSlot* getSentinel() const { return active_; }

    uint32_t getCount() const { return count_; }
    int32_t getFreeCount() const { return freeCount_; }
    uint32_t getActiveCount() const { return count_ - static_cast<uint32_t>(freeCount_); }
    uint32_t getSlotSize() const { return slotSize_; }
    bool holds(std::size_t size) const { return size <= slotSize_; }

    // Walks the active list: next() returns the task at the position and
    // steps to its successor, so the returned task may be erased. Deleting
    // any other task of the pool while iterating ends the walk early at worst.
    class Iterator {
    public:
        explicit Iterator(const TaskList& list);
        Task* next();
        // Deletes the task last returned by next(), when it is still alive.
        void erase();
        void reset();

    private:
        const TaskList* list_;
        TaskSlot* current_;
        uint32_t currentGeneration_;
        TaskSlot* held_ = nullptr;
        uint32_t heldGeneration_ = 0;
    };
    Iterator iterate() const { return Iterator(*this); }

private:
    friend class Task;

    TaskSlot* slotAt(uint32_t i) const;
    TaskSlot* takeSlot(std::size_t size);
    void* placeByPriority(std::size_t size, float priority);
    void linkBefore(TaskSlot* slot, TaskSlot* before);
    void release(TaskSlot* slot);
    // The first slot at or after (before) s holding a live task; null at the
    // sentinel. Skips slots under construction and the pass cursor.
    Task* liveFrom(TaskSlot* s) const;
    Task* liveBackFrom(TaskSlot* s) const;
    void parkCursorBefore(TaskSlot* slot);
    void unparkCursor();
    bool sortByKeys();

    struct SortEntry {
        uint32_t key;
        uint32_t index;
    };

    std::byte* block_ = nullptr;
    std::size_t stride_ = 0;
    TaskSlot* active_ = nullptr;
    TaskSlot* free_ = nullptr;
    int32_t freeCount_ = 0;
    uint32_t count_ = 0;
    uint32_t slotSize_ = 0;
    // Sits in the active list just before the task being updated, so the
    // pass never depends on a neighbour that a destructor may have deleted.
    TaskSlot cursor_;
    bool updating_ = false;
    // Sentinels used when the block could not be allocated.
    TaskSlot emptyActive_;
    TaskSlot emptyFree_;
    // Two halves of count + 2 entries: keys by slot, then in list order.
    std::unique_ptr<SortEntry[]> sortEntries_;
};

template <class Step>
void TaskList::updateEach(Step&& step)
{
    if (updating_) {
        return;
    }
    updating_ = true;
    TaskSlot* slot = active_->next;
    while (slot != active_) {
        if (!slot->task) {  // the cursor, or a slot whose object is not built yet
            slot = slot->next;
            continue;
        }
        parkCursorBefore(slot);
        const uint32_t generation = slot->generation;
        const bool keep = step(*slot->task);
        const bool sameTask = slot->generation == generation;
        if (sameTask && keep) {
            slot = slot->next;
        } else {
            if (sameTask) {
                delete slot->task;
            }
            slot = cursor_.next;
        }
    }
    unparkCursor();
    updating_ = false;
}
