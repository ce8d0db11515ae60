/*
 * Forwards drawing to an object and uses its z as priority, or 0 without one.
 */
#include "engine/task/DrawNode.h"

#include "engine/task/Object.h"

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
