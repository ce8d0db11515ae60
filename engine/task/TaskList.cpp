#include "engine/task/TaskList.h"

#include "engine/task/Mover.h"
#include "engine/task/SlotPoison.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}

// Below this many tasks the merge over the links is as fast as the keys.
constexpr uint32_t kKeyedSortMin = 64;

// An unsigned key in the order of the float. -0 becomes +0, which the merge
// sees as equal. NaN has no place in that order (where the merge puts it
// depends on how it split the runs), so it is refused.
bool orderedKey(float priority, uint32_t& key)
{
    if (priority != priority) {
        return false;
    }
    const uint32_t bits = std::bit_cast<uint32_t>(priority == 0.0f ? 0.0f : priority);
    key = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return true;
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

// Gathers (key, slot) in list order, sorts them with a least significant
// digit first radix sort (stable, so equal keys keep the list order, as the
// merge keeps them) and relinks once. False, with the links untouched, when
// the keys cannot stand for the merge's order or no room could be made.
bool TaskList::sortByKeys()
{
    const uint32_t n = getActiveCount();
    const std::size_t half = std::size_t{count_} + 2;
    if (!sortEntries_) {
        sortEntries_.reset(new (std::nothrow) SortEntry[half * 2]());
        if (!sortEntries_) {
            return false;
        }
    }
    SortEntry* from = sortEntries_.get() + half;
    SortEntry* to = sortEntries_.get();
    constexpr int kDigits = 4;
    uint32_t counts[kDigits][256] = {};
    uint32_t gathered = 0;
    const auto take = [&](uint32_t key, uint32_t index) {
        from[gathered++] = {key, index};
        for (int d = 0; d < kDigits; ++d) {
            ++counts[d][(key >> (8 * d)) & 0xFF];
        }
    };
    const bool dense = n >= count_ / 16;
    if (dense) {
        // A busy pool's links jump all over its block, and a walk along
        // them waits on memory at every step. Reading the block in order
        // first (key and successor of each slot) leaves a walk over a small
        // array instead.
        SortEntry* bySlot = to;
        // A slot's index from its offset: offsets are whole strides, so the
        // division is a shift and a multiplication by the odd part's inverse.
        const int shift = std::countr_zero(stride_);
        const uint64_t odd = stride_ >> shift;
        uint64_t inverse = odd;
        for (int step = 0; step < 5; ++step) {
            inverse *= 2 - odd * inverse;
        }
        for (uint32_t i = 2; i < half; ++i) {
            TaskSlot* s = slotAt(i);
            if (!s->prev) {
                continue;  // free
            }
            uint32_t key = 0;
            if (!orderedKey(s->task->getPriority(), key)) {
                return false;
            }
            const auto offset = static_cast<uint64_t>(reinterpret_cast<std::byte*>(s->next) - block_);
            bySlot[i] = {key, static_cast<uint32_t>((offset >> shift) * inverse)};
        }
        for (uint32_t i = active_->next->index; i != 0; i = bySlot[i].index) {
            if (gathered == n) {
                return false;
            }
            take(bySlot[i].key, i);
        }
    } else {
        for (TaskSlot* s = active_->next; s != active_; s = s->next) {
            uint32_t key = 0;
            if (gathered == n || !orderedKey(s->task->getPriority(), key)) {
                return false;
            }
            take(key, s->index);
        }
    }
    if (gathered != n) {
        return false;
    }
    for (int d = 0; d < kDigits; ++d) {
        const uint32_t shift = 8 * static_cast<uint32_t>(d);
        uint32_t* bucket = counts[d];
        if (bucket[(from[0].key >> shift) & 0xFF] == n) {
            continue;  // every key has this digit: the pass would copy
        }
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            const uint32_t here = bucket[b];
            bucket[b] = sum;
            sum += here;
        }
        for (uint32_t i = 0; i < n; ++i) {
            const SortEntry e = from[i];
            to[bucket[(e.key >> shift) & 0xFF]++] = e;
        }
        std::swap(from, to);
    }
    if (dense) {
        // The same for the new links: set by slot in the small array, then
        // written to the block in order.
        SortEntry* links = to;  // {prev, next} by slot
        for (uint32_t i = 0; i < n; ++i) {
            links[from[i].index] = {i > 0 ? from[i - 1].index : 0, i + 1 < n ? from[i + 1].index : 0};
        }
        for (uint32_t i = 2; i < half; ++i) {
            TaskSlot* s = slotAt(i);
            if (s->prev) {
                s->prev = slotAt(links[i].key);
                s->next = slotAt(links[i].index);
            }
        }
        active_->next = slotAt(from[0].index);
        active_->prev = slotAt(from[n - 1].index);
        return true;
    }
    TaskSlot* prev = active_;
    for (uint32_t i = 0; i < n; ++i) {
        TaskSlot* s = slotAt(from[i].index);
        prev->next = s;
        s->prev = prev;
        prev = s;
    }
    prev->next = active_;
    active_->prev = prev;
    return true;
}

void TaskList::sortByPriority()
{
    if (updating_ || getActiveCount() == 0) {
        return;
    }
    if (getActiveCount() >= kKeyedSortMin && sortByKeys()) {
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
