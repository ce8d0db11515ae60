/*
 * Binds each task to a pool slot for its whole life. Placement new takes a slot and pushes it on a
 * per-thread stack, from which the base constructor pops it. The destructor unlinks the slot, and
 * only then does operator delete return it to the free list.
 */
#include "engine/task/Task.h"

#include "engine/task/TaskList.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Slots handed out whose object is not built yet. More than one only while
// the arguments of one task's constructor create another task.
constexpr int kMaxPendingSlots = 16;
thread_local TaskSlot* pendingSlots[kMaxPendingSlots];
thread_local int pendingCount = 0;

[[noreturn]] void taskMisuse(const char* what)
{
    std::fprintf(stderr, "Task misuse: %s\n", what);
    std::abort();
}

}  // namespace

void Task::expectConstruction(TaskSlot* slot)
{
    if (pendingCount == kMaxPendingSlots) {
        taskMisuse("pool slots were taken and never constructed");
    }
    pendingSlots[pendingCount++] = slot;
}

Task::Task()
{
    if (pendingCount == 0) {
        taskMisuse("a task was constructed outside a pool slot");
    }
    // Last in, first out: if A's constructor arguments create B, A's slot is pushed first, but B
    // is constructed first and pops its own.
    TaskSlot* slot = pendingSlots[--pendingCount];
    const auto self = reinterpret_cast<uintptr_t>(this);
    const auto begin = reinterpret_cast<uintptr_t>(slot->storage());
    if (self < begin || self + sizeof(Task) > begin + slot->owner->getSlotSize()) {
        taskMisuse("a task was constructed outside the slot its pool handed out");
    }
    slot_ = slot;
    // Until this is set, list walks skip the slot.
    slot->task = this;
}

Task::~Task()
{
    TaskSlot* slot = slot_;
    slot->prev->next = slot->next;
    slot->next->prev = slot->prev;
    slot->prev = nullptr;
    slot->next = nullptr;
    slot->task = nullptr;
    // Iterators and the update pass compare this to notice that their task died.
    ++slot->generation;
}

float Task::getPriority() const
{
    return slot_->priority;
}

Task* Task::getNext() const
{
    return slot_->owner->liveFrom(slot_->next);
}

Task* Task::getPrev() const
{
    return slot_->owner->liveBackFrom(slot_->prev);
}

void* Task::operator new(std::size_t size, TaskList* list, float priority) noexcept
{
    return list ? list->placeByPriority(size, priority) : nullptr;
}

void Task::operator delete(void* storage) noexcept
{
    if (storage) {
        // The object is already destroyed, so the slot comes from the address, not from slot_.
        TaskSlot* slot = TaskSlot::fromStorage(storage);
        slot->owner->release(slot);
    }
}
