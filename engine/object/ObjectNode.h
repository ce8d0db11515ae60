// Puts an object into a query result: the update passes' and the hit tests'
// scratch lists.
#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskList.h"

class Object;

class ObjectNode : public Task {
public:
    explicit ObjectNode(Object* listed) : object(listed) {}
    ~ObjectNode() override { object = nullptr; }

    Object* object;
};

inline constexpr uint32_t kObjectNodeSlotSize = TaskList::slotSizeFor<ObjectNode>(sizeof(ObjectNode));
static_assert(kObjectNodeSlotSize >= sizeof(ObjectNode));
