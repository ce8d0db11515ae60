// One of the world's draw layers: for one frame, the objects drawn in one pass
// with one image list and one blend state. Objects enter through
// Object::registerDraw, which places a DrawNode in the layer's node pool; the
// draw pass then has each node's owner append its quads to the layer's batch.
#pragma once

#include "engine/task/DrawNode.h"
#include "engine/task/TaskList.h"

#include <cstdint>
#include <memory>

class DrawLayer {
public:
    // The node pool holds nodeCapacity DrawNodes. A pool that cannot be
    // allocated stays null, and the layer then takes no registrations.
    DrawLayer(uint32_t nodeCapacity, uint32_t quadCapacity);
    ~DrawLayer();
    DrawLayer(const DrawLayer&) = delete;
    DrawLayer& operator=(const DrawLayer&) = delete;

    TaskList* getNodes() const { return nodes_.get(); }
    uint32_t getQuadCapacity() const { return quadCapacity_; }

    // Start of a frame: every node goes back to the pool.
    void clear();
    // Each node's owner draws, in registration order.
    void drawNodes();
    // The same after a stable sort by each owner's z of this frame, so
    // objects further up the screen are painted first. An empty layer is left
    // as it is.
    void sortAndDraw();

private:
    std::unique_ptr<TaskList> nodes_;
    uint32_t quadCapacity_;
};
