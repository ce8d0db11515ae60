// One of the world's draw layers: for one frame, the objects drawn in one pass
// with one image list and one blend state. Objects enter through
// Object::registerDraw, which places a DrawNode in the layer's node pool; the
// draw pass then has each node's owner append its quads to the layer's batch.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/DrawNode.h"
#include "engine/task/TaskList.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <memory>

class DrawLayer {
public:
    // The node pool holds nodeCapacity DrawNodes, the batch quadCapacity
    // quads. A member that cannot be allocated stays null: without a pool the
    // layer takes no registrations, without a batch it draws nothing.
    DrawLayer(uint32_t nodeCapacity, uint32_t quadCapacity);
    ~DrawLayer();
    DrawLayer(const DrawLayer&) = delete;
    DrawLayer& operator=(const DrawLayer&) = delete;

    TaskList* getNodes() const { return nodes_.get(); }
    QuadBuffer<VERTEX_PCTM>* getBatch() const { return batch_.get(); }
    // Where the owners' draw operations append their quads; null without a
    // batch (the quad builders then add nothing).
    VertexData<VERTEX_PCTM>* getVertices() const { return batch_ ? batch_->vertices : nullptr; }

    // Start of a frame: every node goes back to the pool and the batch is
    // emptied.
    void clear();
    // Each node's owner draws, in registration order.
    void drawNodes();
    // The same after a stable sort by each owner's z of this frame, so
    // objects further up the screen are painted first. An empty layer is left
    // as it is.
    void sortAndDraw();

    // The batch's used vertices to its GPU buffer.
    host::HResult upload();
    // One indexed draw of the batch with depth tested but not written. The
    // caller has chosen the shader, blend state and image list; an empty
    // batch draws nothing.
    void flush();

private:
    std::unique_ptr<TaskList> nodes_;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch_;
};
