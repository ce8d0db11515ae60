/*
 * Gathers one frame's quads in a batch and draws them together. The order is clear, registrations,
 * drawNodes or sortAndDraw to fill the batch, upload, then flush; a flush without the upload would
 * not show this frame's quads.
 */
#include "engine/object/DrawLayer.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderStates.h"

#include <new>

DrawLayer::DrawLayer(uint32_t nodeCapacity, uint32_t quadCapacity)
    : nodes_(new (std::nothrow) TaskList(kDrawNodeSlotSize, nodeCapacity)),
      batch_(new (std::nothrow) QuadBuffer<VERTEX_PCTM>(quadCapacity))
{
}

DrawLayer::~DrawLayer() = default;

void DrawLayer::clear()
{
    if (nodes_) {
        nodes_->clear();
    }
    if (batch_) {
        batch_->clear();
    }
}

void DrawLayer::drawNodes()
{
    if (!nodes_) {
        return;
    }
    TaskList::Iterator it = nodes_->iterate();
    while (Task* node = it.next()) {
        // The cast relies on the pool holding only DrawNodes, which is what registerDraw creates.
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

host::HResult DrawLayer::upload()
{
    // A missing batch is reported as a failure.
    return batch_ ? batch_->upload() : host::E_FAIL;
}

void DrawLayer::flush()
{
    Graphics* graphics = Graphics::getInstance();
    if (!graphics || !batch_) {
        return;
    }
    graphics->setDepthStencilState(kDepthTestOnly);
    batch_->bind();
    batch_->draw();
}
