/*
 * Unlinks a dying node from its box before clearing its pointers.
 */
#include "engine/task/BoxNode.h"

BoxNode::~BoxNode()
{
    if (box) {
        box->unlink(*this);
    }
    box = nullptr;
    object = nullptr;
}
