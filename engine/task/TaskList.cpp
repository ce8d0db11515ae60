#include "engine/task/TaskList.h"

#include "engine/task/Mover.h"
#include "engine/task/SlotPoison.h"

#include <cassert>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}

}  // namespace

TaskList::TaskList(uint32_t slotSize, uint32_t count)
{
    cursor_.owner = this;
    cursor_.index = 0xFFFF;
    slotSize_ = slotSize;
    count = std::min(count, kMaxCount);
    stride_ = kTaskSlotHeaderSize + roundUp(std::max<std::size_t>(slotSize, 1), TaskSlot::kAlign);
    const std::size_t bytes = (std::size_t{count} + 2) * stride_;
    block_ = static_cast<std::byte*>(::operator new(bytes, std::align_val_t{TaskSlot::kAlign}, std::nothrow));
    if (!block_) {
        emptyActive_.owner = this;
        emptyActive_.prev = emptyActive_.next = &emptyActive_;
        emptyFree_.owner = this;
        emptyFree_.next = &emptyFree_;
        active_ = &emptyActive_;
        free_ = &emptyFree_;
        return;
    }
    std::memset(block_, 0, bytes);
    count_ = count;
    freeCount_ = static_cast<int32_t>(count);

    for (uint32_t i = 0; i < count + 2; ++i) {
        TaskSlot* slot = new (block_ + i * stride_) TaskSlot;
        slot->owner = this;
        slot->index = static_cast<uint16_t>(i);
        poisonSlotStorage(slot->storage(), stride_ - kTaskSlotHeaderSize);
    }
    active_ = slotAt(0);
    active_->prev = active_->next = active_;
    free_ = slotAt(1);
    // Handed out in the order 2, 3, 4, ...
    for (uint32_t i = 1; i <= count; ++i) {
        slotAt(i)->next = slotAt(i + 1);
    }
    slotAt(count + 1)->next = free_;
}

TaskList::~TaskList()
{
    clear();
    if (!block_) {
        return;
    }
    for (uint32_t i = 0; i < count_ + 2; ++i) {
        TaskSlot* slot = slotAt(i);
        slot->owner = nullptr;
        slot->prev = slot->next = nullptr;
        unpoisonSlotStorage(slot->storage(), stride_ - kTaskSlotHeaderSize);
    }
    ::operator delete(block_, std::align_val_t{TaskSlot::kAlign});
}

TaskSlot* TaskList::slotAt(uint32_t i) const
{
    return std::launder(reinterpret_cast<TaskSlot*>(block_ + i * stride_));
}

TaskSlot* TaskList::takeSlot(std::size_t size)
{
    if (size > slotSize_ || freeCount_ < 1) {
        return nullptr;
    }
    TaskSlot* slot = free_->next;  // the most recently freed slot first
    free_->next = slot->next;
    --freeCount_;
    unpoisonSlotStorage(slot->storage(), stride_ - kTaskSlotHeaderSize);
    Task::expectConstruction(slot);
    return slot;
}

void TaskList::linkBefore(TaskSlot* slot, TaskSlot* before)
{
    slot->prev = before->prev;
    slot->next = before;
    before->prev->next = slot;
    before->prev = slot;
}

void* TaskList::allocateBack(std::size_t size, TaskList* list) noexcept
{
    if (!list) {
        return nullptr;
    }
    TaskSlot* slot = list->takeSlot(size);
    if (!slot) {
        return nullptr;
    }
    slot->priority = 0.0f;
    list->linkBefore(slot, list->active_);
    return slot->storage();
}

void* TaskList::allocateBackReplacingOldest(std::size_t size, TaskList* list) noexcept
{
    if (!list || !list->holds(size)) {
        return nullptr;
    }
    if (list->freeCount_ == 0) {
        delete list->getFirst();
    }
    return allocateBack(size, list);
}

void* TaskList::allocateAfter(std::size_t size, TaskList* list, const Task* after) noexcept
{
    if (!list || !after || after->getOwner() != list || after->getSlot()->task != after) {
        return nullptr;
    }
    TaskSlot* slot = list->takeSlot(size);
    if (!slot) {
        return nullptr;
    }
    slot->priority = 0.0f;
    list->linkBefore(slot, after->getSlot()->next);
    return slot->storage();
}

void* TaskList::placeByPriority(std::size_t size, float priority)
{
    TaskSlot* slot = takeSlot(size);
    if (!slot) {
        return nullptr;
    }
    // Before the first task of equal or higher priority, so a new task goes
    // ahead of existing tasks of its own priority.
    TaskSlot* before = active_->next;
    while (before != active_ && (!before->task || before->task->getPriority() < priority)) {
        before = before->next;
    }
    slot->priority = priority;
    linkBefore(slot, before);
    return slot->storage();
}

void TaskList::release(TaskSlot* slot)
{
    poisonSlotStorage(slot->storage(), stride_ - kTaskSlotHeaderSize);
    slot->next = free_->next;
    free_->next = slot;
    ++freeCount_;
}

Task* TaskList::liveFrom(TaskSlot* s) const
{
    while (s != active_ && !s->task) {
        s = s->next;
    }
    return s == active_ ? nullptr : s->task;
}

Task* TaskList::liveBackFrom(TaskSlot* s) const
{
    while (s != active_ && !s->task) {
        s = s->prev;
    }
    return s == active_ ? nullptr : s->task;
}

void TaskList::parkCursorBefore(TaskSlot* slot)
{
    if (cursor_.next == slot) {
        return;
    }
    unparkCursor();
    linkBefore(&cursor_, slot);
}

void TaskList::unparkCursor()
{
    if (cursor_.prev) {
        cursor_.prev->next = cursor_.next;
        cursor_.next->prev = cursor_.prev;
        cursor_.prev = cursor_.next = nullptr;
    }
}

void TaskList::updateAll()
{
    updateEach([](Task& task) {
        assert(dynamic_cast<Mover*>(&task) && "updateAll runs on pools of Movers only");
        return static_cast<Mover&>(task).update();
    });
}

void TaskList::clear()
{
    while (Task* task = getFirst()) {
        delete task;
    }
}

TaskSlot* TaskList::mergeSort(TaskSlot* first)
{
    TaskSlot* const end = active_;
    if (first == end || first->next == end) {
        return first;
    }
    TaskSlot* slow = first;
    TaskSlot* fast = first->next->next;
    while (fast != end) {
        slow = slow->next;
        fast = fast->next;
        if (fast != end) {
            fast = fast->next;
        }
    }
    TaskSlot* second = slow->next;
    slow->next = end;
    second = mergeSort(second);
    first = mergeSort(first);
    return merge(first, second);
}

TaskSlot* TaskList::merge(TaskSlot* a, TaskSlot* b)
{
    TaskSlot* const end = active_;
    TaskSlot head;
    TaskSlot* tail = &head;
    while (a != end && b != end) {
        // Ties take the first run, which keeps the sort stable.
        if (b->task->getPriority() >= a->task->getPriority()) {
            tail->next = a;
            a = a->next;
        } else {
            tail->next = b;
            b = b->next;
        }
        tail = tail->next;
    }
    tail->next = a != end ? a : b;
    return head.next;
}

void TaskList::restoreLinks(TaskSlot* first)
{
    active_->next = first;
    TaskSlot* prev = active_;
    for (TaskSlot* s = first; s != active_; s = s->next) {
        s->prev = prev;
        prev = s;
    }
    active_->prev = prev;
}

void TaskList::sortByPriority()
{
    if (updating_ || getActiveCount() == 0) {
        return;
    }
    restoreLinks(mergeSort(active_->next));
}

TaskList::Iterator::Iterator(const TaskList& list)
    : list_(&list), current_(list.active_->next), currentGeneration_(current_->generation)
{
}

Task* TaskList::Iterator::next()
{
    TaskSlot* const end = list_->active_;
    for (;;) {
        // A position whose task died meanwhile has lost its place: stop there.
        if (!current_ || current_ == end || current_->generation != currentGeneration_) {
            current_ = nullptr;
            held_ = nullptr;
            return nullptr;
        }
        if (current_->task) {
            break;
        }
        // The pass cursor, or a slot whose object is still being built.
        current_ = current_->next;
        currentGeneration_ = current_ ? current_->generation : 0;
    }
    held_ = current_;
    heldGeneration_ = current_->generation;
    current_ = current_->next;
    currentGeneration_ = current_->generation;
    return held_->task;
}

void TaskList::Iterator::erase()
{
    if (held_ && held_->generation == heldGeneration_ && held_->task) {
        delete held_->task;
    }
    held_ = nullptr;
}

void TaskList::Iterator::reset()
{
    current_ = nullptr;
    held_ = nullptr;
}
