/*
 * Unlinks a dying node from its chunk before clearing its pointers.
 */
#include "engine/object/ChunkNode.h"

ChunkNode::~ChunkNode()
{
    if (chunk) {
        chunk->unlink(*this);
    }
    chunk = nullptr;
    object = nullptr;
}
