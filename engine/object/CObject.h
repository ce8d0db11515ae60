// Weak handle to a world object, valid on the same terms as CTask: while the
// object's slot still has the generation seen when the handle was set.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"

#include <cstdint>

class CObject {
public:
    CObject() = default;
    explicit CObject(Object* object) { set(object); }

    void set(Object* object) { handle_.set(object); }
    void reset() { handle_.reset(); }

    bool isValid() const { return handle_.isValid(); }
    // The object while it is alive, else null.
    Object* get() const { return static_cast<Object*>(handle_.get()); }
    // For callers that know the object's class.
    template <class T>
    T* getAs() const
    {
        return static_cast<T*>(get());
    }
    uint32_t getGeneration() const { return handle_.getGeneration(); }

private:
    CTask handle_;
};
