/*
 * Clears a dying node, then returns its storage to the tree's pool instead of the heap.
 */
#include "engine/task/Node.h"

#include "engine/task/RedBlackTree.h"

template <class Key>
Node<Key>::~Node()
{
    key_ = Key{};
    colour_ = Colour::Black;
}

template <class Key>
void Node<Key>::operator delete(void* storage) noexcept
{
    RedBlackTree<Key>::releaseStorage(storage);
}

template class Node<uint64_t>;
