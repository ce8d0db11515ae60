/*
 * Keeps a frame's draw nodes in a pool and runs them in order; without a pool each pass does
 * nothing.
 */
#include "engine/graphics/DrawLayer.h"

#include <new>

DrawLayer::DrawLayer(uint32_t nodeCapacity, uint32_t quadCapacity)
    : nodes_(new (std::nothrow) TaskList(kDrawNodeSlotSize, nodeCapacity)), quadCapacity_(quadCapacity)
{
}

DrawLayer::~DrawLayer() = default;

void DrawLayer::clear()
{
    if (nodes_) {
        nodes_->clear();
    }
}

void DrawLayer::drawNodes()
{
    if (!nodes_) {
        return;
    }
    TaskList::Iterator it = nodes_->iterate();
    while (Task* node = it.next()) {
        // The cast is unchecked, so only DrawNodes may be placed in this pool.
        static_cast<DrawNode*>(node)->draw();
    }
}

void DrawLayer::sortAndDraw()
{
    if (!nodes_ || nodes_->getActiveCount() == 0) {
        return;
    }
    nodes_->sortByPriority();
    drawNodes();
}
