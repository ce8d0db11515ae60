// A world object for tests: an id, and a log its draw calls append the id to.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/TaskList.h"

#include <vector>

class TestObject : public Object {
public:
    TestObject(int objectId, const Vector3& at, DrawLayerId layer, std::vector<int>* drawLog = nullptr,
               ObjectCategory objectCategory = ObjectCategory::Enemies, const HitBox& hitBox = HitBox{})
        : Object(at, Vector3{1.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 0.0f}, hitBox, layer, objectCategory, 0.0f),
          id(objectId),
          log(drawLog)
    {
    }

    void draw() override
    {
        if (log) {
            log->push_back(id);
        }
    }

    int id;
    std::vector<int>* log;
};

inline constexpr uint32_t kTestObjectSlotSize = TaskList::slotSizeFor<TestObject>(256);
static_assert(kTestObjectSlotSize >= sizeof(TestObject));
