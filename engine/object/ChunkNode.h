// Puts an object into a chunk list of the active chunk registry. Deleting the
// node removes the registration.
#pragma once

#include "engine/object/RegistryCell.h"
#include "engine/task/Task.h"
#include "engine/task/TaskList.h"

#include <cstdint>

class ChunkNode;
class Object;

// One chunk of the active chunk registry.
struct ChunkRecord : RegistryCell<ChunkNode> {
    uint32_t index = 0;
    bool near = false;  // among the chunks nearest the player
};

class ChunkNode : public Task {
public:
    ChunkNode(ChunkRecord* registeredIn, Object* registered) : chunk(registeredIn), object(registered) {}
    // Repairs the chunk's head when registered, then clears both fields.
    ~ChunkNode() override;

    RegistryCell<ChunkNode>* getCell() const { return chunk; }

    ChunkRecord* chunk;
    Object* object;
};

inline constexpr uint32_t kChunkNodeSlotSize = TaskList::slotSizeFor<ChunkNode>(sizeof(ChunkNode));
static_assert(kChunkNodeSlotSize >= sizeof(ChunkNode));
