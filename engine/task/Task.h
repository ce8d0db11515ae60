// A pooled task: the base of every world object and link node. A task lives
// in a slot of a TaskList and only there: it is created with
//   new (list, priority) T(...)                 placed by priority
//   new (TaskList::allocateBack(sizeof(T), list)) T(...)   or
//   TaskList::createBack<T>(list, ...)           placed at the tail
// and destroyed with `delete`, which returns the slot to its pool. Each form
// yields null when the pool is missing, full or its slots are too small.
#pragma once

#include "engine/task/TaskSlot.h"

#include <cstddef>
#include <cstdint>
#include <new>

class Task {
public:
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Unlinks the task from its pool's active list and raises the slot's
    // generation; the deleting form then puts the slot back on the free list.
    virtual ~Task();

    // Sort key of the active list: the priority the task was placed with.
    // Subclasses may compute it instead.
    virtual float getPriority() const;

    TaskList* getOwner() const { return slot_->owner; }
    uint32_t getGeneration() const { return slot_->generation; }
    uint16_t getIndex() const { return slot_->index; }
    TaskSlot* getSlot() const { return slot_; }

    // Neighbours in the active list; null at either end.
    Task* getNext() const;
    Task* getPrev() const;

    static void* operator new(std::size_t size, TaskList* list, float priority) noexcept;
    // Only for memory from TaskList::allocateBack or allocateNode; the
    // constructor refuses any other address.
    static void* operator new(std::size_t, void* slotMemory) noexcept { return slotMemory; }
    static void operator delete(void* storage) noexcept;

    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;
    // Slots are aligned for ordinary types only.
    static void* operator new(std::size_t, std::align_val_t, TaskList*, float) = delete;
    static void* operator new(std::size_t, std::align_val_t, void*) = delete;

protected:
    // Binds the task to the slot its pool has just handed out. Building a task
    // anywhere else (on the stack, as a member, with ::new) is a programming
    // error and stops the program.
    Task();

private:
    friend class TaskList;
    // Called by the pool for each slot it hands out, right before the
    // object's constructor runs in it.
    static void expectConstruction(TaskSlot* slot);

    TaskSlot* slot_;
};
