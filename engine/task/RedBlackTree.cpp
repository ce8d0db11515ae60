/*
 * Keeps nodes ordered by key in a red-black tree whose storage comes from one block of kCapacity
 * slots. takeSlot hands out storage, prepare stamps a node with its tree and key, and insert links
 * it. Erasing unlinks and deletes the node, and its operator delete puts the slot back on the free
 * chain through releaseStorage. Each slot header names its tree, so a bare storage pointer is
 * enough to find the pool.
 */
#include "engine/task/RedBlackTree.h"

#include "engine/task/SlotPoison.h"

#include <cstring>
#include <new>

template <class Key>
RedBlackTree<Key>::RedBlackTree()
{
    free_.tree = this;
    // The sentinel pointing at itself is the empty chain.
    free_.nextFree = &free_;
    const std::size_t bytes = std::size_t{kCapacity} * kStride;
    block_ = static_cast<std::byte*>(::operator new(bytes, std::align_val_t{kSlotAlign}, std::nothrow));
    if (!block_) {
        return;  // a tree without a pool refuses every node
    }
    std::memset(block_, 0, bytes);
    // Free chain sentinel, 1, 2, ..., kCapacity, sentinel.
    Slot* prev = &free_;
    for (uint32_t i = 0; i < kCapacity; ++i) {
        Slot* slot = new (block_ + i * kStride) Slot;
        slot->tree = this;
        poisonSlotStorage(storageOf(slot), kStorageSize);
        prev->nextFree = slot;
        prev = slot;
    }
    prev->nextFree = &free_;
    capacity_ = kCapacity;
    freeCount_ = kCapacity;
}

template <class Key>
RedBlackTree<Key>::~RedBlackTree()
{
    // Nodes go before the block, because deleting one writes to its slot header.
    clear();
    if (!block_) {
        return;
    }
    for (uint32_t i = 0; i < kCapacity; ++i) {
        Slot* slot = slotAt(i);
        slot->tree = nullptr;
        slot->nextFree = nullptr;
        // Lifts the poisoning before the memory goes back to the allocator.
        unpoisonSlotStorage(storageOf(slot), kStorageSize);
    }
    ::operator delete(block_, std::align_val_t{kSlotAlign});
}

template <class Key>
typename RedBlackTree<Key>::Slot* RedBlackTree<Key>::slotAt(uint32_t i) const
{
    return std::launder(reinterpret_cast<Slot*>(block_ + i * kStride));
}

template <class Key>
typename RedBlackTree<Key>::Slot* RedBlackTree<Key>::slotOf(void* storage)
{
    // Storage begins kHeaderSize bytes into its slot, so only pointers handed out by takeSlot may
    // be passed.
    return std::launder(reinterpret_cast<Slot*>(static_cast<std::byte*>(storage) - kHeaderSize));
}

template <class Key>
void* RedBlackTree<Key>::takeSlot()
{
    // Without this test an empty chain would hand out the sentinel itself.
    if (freeCount_ < 1) {
        return nullptr;
    }
    Slot* slot = free_.nextFree;
    free_.nextFree = slot->nextFree;
    slot->nextFree = nullptr;
    --freeCount_;
    std::byte* storage = storageOf(slot);
    unpoisonSlotStorage(storage, kStorageSize);
    return storage;
}

template <class Key>
void RedBlackTree<Key>::releaseStorage(void* storage)
{
    if (!storage) {
        return;
    }
    Slot* slot = slotOf(storage);
    // The node is already destroyed here, so the tree is read from the slot header. The slot joins
    // the front of the chain and is the next one reused.
    RedBlackTree* tree = slot->tree;
    poisonSlotStorage(storage, kStorageSize);
    slot->nextFree = tree->free_.nextFree;
    tree->free_.nextFree = slot;
    ++tree->freeCount_;
}

template <class Key>
void RedBlackTree<Key>::prepare(NodeType* node, Key key)
{
    node->tree_ = this;
    // insert relies on these null links to recognise a node that is not yet linked.
    node->parent_ = node->left_ = node->right_ = nullptr;
    node->colour_ = Colour::Red;
    node->key_ = key;
}

template <class Key>
Node<Key>* RedBlackTree<Key>::find(Key key) const
{
    // Among duplicate keys this finds the one nearest the root, which need not be the first in
    // order.
    NodeType* node = root_;
    while (node && node->key_ != key) {
        node = key < node->key_ ? node->left_ : node->right_;
    }
    return node;
}

template <class Key>
Node<Key>* RedBlackTree<Key>::begin() const
{
    NodeType* node = root_;
    while (node && node->left_) {
        node = node->left_;
    }
    return node;
}

template <class Key>
Node<Key>* RedBlackTree<Key>::next(const NodeType* node)
{
    if (!node) {
        return nullptr;
    }
    if (node->right_) {
        NodeType* n = node->right_;
        while (n->left_) {
            n = n->left_;
        }
        return n;
    }
    // Without a right subtree the successor is the first ancestor reached from its left side. From
    // the largest key the climb passes the root and gives null.
    const NodeType* child = node;
    NodeType* parent = node->parent_;
    while (parent && parent->right_ == child) {
        child = parent;
        parent = parent->parent_;
    }
    return parent;
}

template <class Key>
void RedBlackTree<Key>::replaceChild(NodeType* parent, NodeType* oldChild, NodeType* newChild)
{
    // A null parent means oldChild was the root. oldChild keeps its own links, so callers must
    // reset them.
    if (!parent) {
        root_ = newChild;
    } else if (parent->left_ == oldChild) {
        parent->left_ = newChild;
    } else {
        parent->right_ = newChild;
    }
    if (newChild) {
        newChild->parent_ = parent;
    }
}

template <class Key>
typename RedBlackTree<Key>::NodeType*& RedBlackTree<Key>::child(NodeType* node, bool left)
{
    return left ? node->left_ : node->right_;
}

// Turns x down toward the given side; its child on the other side takes its
// place. rotate(x, true) is the textbook left rotation.
template <class Key>
void RedBlackTree<Key>::rotate(NodeType* x, bool left)
{
    // y must exist. The keys of inner lie between x and y, so it can change sides without breaking
    // the order.
    NodeType* y = child(x, !left);
    NodeType* inner = child(y, left);
    child(x, !left) = inner;
    if (inner) {
        inner->parent_ = x;
    }
    replaceChild(x->parent_, x, y);
    child(y, left) = x;
    x->parent_ = y;
}

template <class Key>
Node<Key>* RedBlackTree<Key>::insert(NodeType* node)
{
    // A lone root has no links at all, so only the comparison with root_ keeps it from being
    // inserted twice.
    if (!node || node->tree_ != this || node == root_ || node->parent_ || node->left_ || node->right_) {
        return nullptr;
    }
    NodeType* parent = nullptr;
    NodeType* at = root_;
    while (at) {
        parent = at;
        // Equal keys go right, so duplicates are visited in the order they were inserted.
        at = node->key_ < at->key_ ? at->left_ : at->right_;
    }
    node->parent_ = parent;
    node->colour_ = Colour::Red;
    if (!parent) {
        root_ = node;
    } else if (node->key_ < parent->key_) {
        parent->left_ = node;
    } else {
        parent->right_ = node;
    }
    insertFixup(node);
    return node;
}

template <class Key>
void RedBlackTree<Key>::insertFixup(NodeType* node)
{
    while (isRed(node->parent_)) {
        NodeType* parent = node->parent_;
        NodeType* grand = parent->parent_;  // a red parent is never the root
        const bool left = parent == grand->left_;
        NodeType* uncle = child(grand, !left);
        // With a red uncle, recolouring is enough here but may move the red-red conflict up to the
        // grandparent.
        if (isRed(uncle)) {
            parent->colour_ = uncle->colour_ = Colour::Black;
            grand->colour_ = Colour::Red;
            node = grand;
            continue;
        }
        // An inner child is first rotated to the outside, so that the single rotation at the
        // grandparent settles the conflict.
        if (node == child(parent, !left)) {
            node = parent;
            rotate(node, left);
            parent = node->parent_;
        }
        parent->colour_ = Colour::Black;
        grand->colour_ = Colour::Red;
        rotate(grand, !left);
    }
    // Recolouring can reach the root and turn it red.
    root_->colour_ = Colour::Black;
}

// Exchanges the places and colours of a node and its in-order predecessor
// (the rightmost node of its left subtree, which has no right child). Keys
// stay with their nodes.
template <class Key>
void RedBlackTree<Key>::swapWithPredecessor(NodeType* node, NodeType* pred)
{
    // The links are saved first because replaceChild overwrites the predecessor's parent.
    NodeType* nodeParent = node->parent_;
    NodeType* nodeLeft = node->left_;
    NodeType* nodeRight = node->right_;
    NodeType* predLeft = pred->left_;
    NodeType* predParent = pred->parent_;

    replaceChild(nodeParent, node, pred);
    pred->right_ = nodeRight;
    if (nodeRight) {
        nodeRight->parent_ = pred;
    }
    // When the predecessor is the node's own left child, the general branch would make it its own
    // child.
    if (pred == nodeLeft) {
        pred->left_ = node;
        node->parent_ = pred;
    } else {
        pred->left_ = nodeLeft;
        nodeLeft->parent_ = pred;
        predParent->right_ = node;
        node->parent_ = predParent;
    }
    node->left_ = predLeft;
    if (predLeft) {
        predLeft->parent_ = node;
    }
    node->right_ = nullptr;
    // Each position keeps its colour, so the swap leaves the black counts unchanged.
    std::swap(node->colour_, pred->colour_);
}

template <class Key>
void RedBlackTree<Key>::erase(NodeType* node)
{
    // An unlinked node, or one of another tree, is left alone and not deleted.
    if (!node || node->tree_ != this || (node != root_ && !node->parent_)) {
        return;
    }
    // Exchanging nodes instead of copying keys keeps pointers to other nodes valid. Without a left
    // child no swap is needed.
    if (node->left_) {
        NodeType* pred = node->left_;
        while (pred->right_) {
            pred = pred->right_;
        }
        swapWithPredecessor(node, pred);
    }
    // Now the node has at most one child.
    NodeType* child = node->left_ ? node->left_ : node->right_;
    if (child) {
        replaceChild(node->parent_, node, child);
        if (!isRed(node)) {
            // Painting the red child black replaces the black that leaves with the node.
            if (isRed(child)) {
                child->colour_ = Colour::Black;
            } else {
                eraseFixup(child);
            }
        }
    } else if (node == root_) {
        root_ = nullptr;
    } else {
        // A black leaf is fixed up while still in place, then detached.
        if (!isRed(node)) {
            // The fixup finds the sibling through the parent, so the leaf must still be linked.
            eraseFixup(node);
        }
        replaceChild(node->parent_, node, nullptr);
    }
    node->parent_ = node->left_ = node->right_ = nullptr;
    delete node;
}

// The node carries one black too many along its paths; push it up or settle
// it by recolouring the sibling and rotating at the parent.
template <class Key>
void RedBlackTree<Key>::eraseFixup(NodeType* node)
{
    while (node != root_ && !isRed(node)) {
        NodeType* parent = node->parent_;
        const bool left = node == parent->left_;
        NodeType* sibling = child(parent, !left);
        // This rotation gives the node a black sibling, which the cases below need.
        if (isRed(sibling)) {
            sibling->colour_ = Colour::Black;
            parent->colour_ = Colour::Red;
            rotate(parent, left);
            sibling = child(parent, !left);
        }
        if (!sibling) {
            break;  // cannot happen in a valid tree: a black node below the root has a sibling
        }
        // Both sides of the parent are now one black short, so the problem moves up. A red parent
        // ends the loop and is painted black after it.
        if (!isRed(sibling->left_) && !isRed(sibling->right_)) {
            sibling->colour_ = Colour::Red;
            node = parent;
            continue;
        }
        // Only the near child of the sibling is red; this turns it into the case with a red far
        // child.
        if (!isRed(child(sibling, !left))) {
            child(sibling, left)->colour_ = Colour::Black;
            sibling->colour_ = Colour::Red;
            rotate(sibling, !left);
            sibling = child(parent, !left);
        }
        // The sibling takes over the parent's place and colour, and the two blacks below it
        // restore the count on both sides.
        sibling->colour_ = parent->colour_;
        parent->colour_ = Colour::Black;
        child(sibling, !left)->colour_ = Colour::Black;
        rotate(parent, left);
        // Ends the loop, since nothing is left to push up.
        node = root_;
    }
    node->colour_ = Colour::Black;
}

template <class Key>
void RedBlackTree<Key>::deleteSubtree(NodeType* node)
{
    if (!node || node->tree_ != this) {
        return;
    }
    // The subtree is cut off first, so the tree no longer points at nodes about to be deleted.
    if (node == root_) {
        root_ = nullptr;
    } else if (node->parent_) {
        replaceChild(node->parent_, node, nullptr);
    } else {
        return;  // not linked into this tree
    }
    deleteNodes(node);
}

template <class Key>
void RedBlackTree<Key>::deleteNodes(NodeType* node)
{
    if (!node) {
        return;
    }
    // Both subtrees are deleted before their node, whose links are gone once its slot is released.
    NodeType* left = node->left_;
    NodeType* right = node->right_;
    deleteNodes(left);
    deleteNodes(right);
    node->parent_ = node->left_ = node->right_ = nullptr;
    delete node;
}

// The member definitions live in this source file, so another key type needs its own instantiation
// here.
template class RedBlackTree<uint64_t>;
