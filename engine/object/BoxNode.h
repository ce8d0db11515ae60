// Puts an object into a box list of the chunk and box registry for one frame.
// Deleting the node removes the registration.
#pragma once

#include "engine/object/RegistryCell.h"
#include "engine/task/Task.h"
#include "engine/task/TaskList.h"

#include <cstdint>

class BoxNode;
class Object;

// One box of the chunk and box registry: a chunk, a pair of chunks or a
// square of four.
struct BoxRecord : RegistryCell<BoxNode> {
    uint32_t index = 0;
};

class BoxNode : public Task {
public:
    BoxNode(BoxRecord* registeredIn, Object* registered, uint32_t chunkNumber, uint32_t boxSlot)
        : box(registeredIn), object(registered), chunk(chunkNumber), slot(boxSlot)
    {
    }
    // Repairs the box's head when registered, then clears the box and object.
    ~BoxNode() override;

    RegistryCell<BoxNode>* getCell() const { return box; }

    BoxRecord* box;
    Object* object;
    uint32_t chunk;  // the chunk the object stood in
    uint32_t slot;   // which of that chunk's nine boxes, 0-8
};

inline constexpr uint32_t kBoxNodeSlotSize = TaskList::slotSizeFor<BoxNode>(sizeof(BoxNode));
static_assert(kBoxNodeSlotSize >= sizeof(BoxNode));
