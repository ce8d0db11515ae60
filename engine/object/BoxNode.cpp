/*
 * Unlinks a dying node from its box before clearing its pointers.
 */
#include "engine/object/BoxNode.h"

BoxNode::~BoxNode()
{
    if (box) {
        box->unlink(*this);
    }
    box = nullptr;
    object = nullptr;
}
