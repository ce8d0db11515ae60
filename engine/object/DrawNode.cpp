/*
 * Forwards a layer's sorting and drawing to the owning object; without one, priority is 0 and
 * nothing is drawn.
 */
#include "engine/object/DrawNode.h"

#include "engine/object/Object.h"

DrawNode::~DrawNode()
{
    object = nullptr;
}

float DrawNode::getPriority() const
{
    return object ? object->position.z : 0.0f;
}

void DrawNode::draw()
{
    if (object) {
        object->draw();
    }
}
