// Weak handle to a pooled task: the slot and the generation seen when the
// handle was set. The task is alive while the slot's generation still
// matches; the check reads only the pool's slot record, never the object, so
// a deleted task is detected after its slot has been reused. A handle must not
// outlive the pool its task came from.
#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskSlot.h"

#include <cstdint>

class CTask {
public:
    CTask() = default;
    explicit CTask(Task* task) { set(task); }

    void set(Task* task)
    {
        slot_ = task ? task->getSlot() : nullptr;
        generation_ = task ? slot_->generation : 0;
    }
    void reset()
    {
        slot_ = nullptr;
        generation_ = 0;
    }

    bool isValid() const { return slot_ && slot_->generation == generation_ && slot_->task; }
    // The task while it is alive, else null.
    Task* get() const { return isValid() ? slot_->task : nullptr; }
    template <class T>
    T* getAs() const
    {
        return static_cast<T*>(get());
    }
    uint32_t getGeneration() const { return generation_; }

private:
    TaskSlot* slot_ = nullptr;
    uint32_t generation_ = 0;
};
