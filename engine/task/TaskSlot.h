// The pool's record of one slot of a TaskList. It sits directly in front of
// the slot's object storage and belongs to the pool, not to the object, so the
// links, generation and index survive every reuse of the slot and can be read
// after the object is gone (weak handles, deleting destructors).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

class Task;
class TaskList;

struct TaskSlot {
    TaskList* owner = nullptr;
    TaskSlot* prev = nullptr;
    TaskSlot* next = nullptr;  // next free slot while the slot is free
    Task* task = nullptr;      // null while free, while being constructed, and for sentinels
    uint32_t generation = 0;   // raised each time a task in this slot is destroyed
    float priority = 0.0f;
    uint16_t index = 0;        // 0 and 1 are the sentinels, tasks use 2 and up

    // Object storage starts this far after the record, aligned for any
    // ordinary type.
    static constexpr std::size_t kAlign = alignof(std::max_align_t);

    std::byte* storage();
    static TaskSlot* fromStorage(void* storage);
};

inline constexpr std::size_t kTaskSlotHeaderSize =
    (sizeof(TaskSlot) + TaskSlot::kAlign - 1) / TaskSlot::kAlign * TaskSlot::kAlign;

inline std::byte* TaskSlot::storage()
{
    return reinterpret_cast<std::byte*>(this) + kTaskSlotHeaderSize;
}

inline TaskSlot* TaskSlot::fromStorage(void* storage)
{
    return std::launder(reinterpret_cast<TaskSlot*>(static_cast<std::byte*>(storage) - kTaskSlotHeaderSize));
}
