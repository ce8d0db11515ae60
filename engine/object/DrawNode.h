// Puts an object into a draw layer for one frame. Its priority is the
// object's current z, so a layer sorted by priority paints the objects
// further up the screen first.
#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskList.h"

class Object;

class DrawNode : public Task {
public:
    explicit DrawNode(Object* owner) : object(owner) {}
    ~DrawNode() override;

    // Read anew at every call: the owner's z of this frame.
    float getPriority() const override;
    // The owner appends its quads.
    virtual void draw();

    Object* object;  // the owner; Task::getOwner is the node pool
};

// The draw layers' node slots: 32 bytes by design, more if a node needs it.
inline constexpr uint32_t kDrawNodeSlotSize = TaskList::slotSizeFor<DrawNode>(32);
static_assert(kDrawNodeSlotSize >= sizeof(DrawNode));
