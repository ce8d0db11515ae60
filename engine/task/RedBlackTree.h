// Red-black tree of nodes keyed by an unsigned number, with every node in a
// fixed pool of kCapacity slots inside the tree: inserting and erasing never
// allocate, and a full pool refuses new nodes. Equal keys are allowed (an
// equal key goes right). Erasing relinks nodes and never moves a key from one
// node to another, so pointers to the other nodes stay valid.
#pragma once

#include "engine/task/Node.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

template <class Key>
class RedBlackTree final {
public:
    static constexpr uint32_t kCapacity = 1024;
    // The design's 520 bytes, or more should the node base need it. A node
    // class larger than this is refused; node classes static_assert holds<>.
    static constexpr std::size_t kSlotSize = std::max<std::size_t>(520, sizeof(Node<Key>));
    static constexpr std::size_t kSlotAlign = alignof(std::max_align_t);

    template <class NodeClass>
    static constexpr bool holds()
    {
        return sizeof(NodeClass) <= kSlotSize && alignof(NodeClass) <= kSlotAlign;
    }

    RedBlackTree();
    ~RedBlackTree();
    RedBlackTree(const RedBlackTree&) = delete;
    RedBlackTree& operator=(const RedBlackTree&) = delete;

    // Takes a slot, builds a NodeClass in it from args, gives it the key and
    // inserts it. Null when the class does not fit a slot or the pool is full.
    template <class NodeClass, class... Args>
    NodeClass* create(Key key, Args&&... args);

    // The node with the key, or null.
    Node<Key>* find(Key key) const;
    // The smallest node, or null when the tree is empty.
    Node<Key>* begin() const;
    // The in-order successor, or null after the last node.
    static Node<Key>* next(const Node<Key>* node);

    // Links a node of this tree's pool that is not yet in the tree, and
    // rebalances. Returns the node; null for null or a node it refuses.
    Node<Key>* insert(Node<Key>* node);
    // Unlinks the node, rebalances and deletes it. A node of another tree, or
    // one not linked, is left alone.
    void erase(Node<Key>* node);
    // Deletes the node's left subtree, right subtree, then the node; the
    // subtree is cut from its parent first. Meant for emptying the tree from
    // the root: below the root the colour rules no longer hold afterwards.
    void deleteSubtree(Node<Key>* node);
    void clear() { deleteSubtree(root_); }

    Node<Key>* getRoot() const { return root_; }
    uint32_t getFreeCount() const { return freeCount_; }
    uint32_t getSize() const { return capacity_ - freeCount_; }
    bool isEmpty() const { return root_ == nullptr; }

private:
    friend class Node<Key>;
    using NodeType = Node<Key>;
    using Colour = typename NodeType::Colour;

    // The pool's record of one slot, in front of the slot's storage; it
    // outlives the node so the deleting destructor can find its tree.
    struct Slot {
        RedBlackTree* tree = nullptr;
        Slot* nextFree = nullptr;
    };
    static constexpr std::size_t roundUp(std::size_t n) { return (n + kSlotAlign - 1) / kSlotAlign * kSlotAlign; }
    static constexpr std::size_t kHeaderSize = roundUp(sizeof(Slot));
    static constexpr std::size_t kStorageSize = roundUp(kSlotSize);
    static constexpr std::size_t kStride = kHeaderSize + kStorageSize;

    Slot* slotAt(uint32_t i) const;
    static std::byte* storageOf(Slot* slot) { return reinterpret_cast<std::byte*>(slot) + kHeaderSize; }
    static Slot* slotOf(void* storage);
    void* takeSlot();
    void prepare(NodeType* node, Key key);
    static void releaseStorage(void* storage);

    static bool isRed(const NodeType* node) { return node && node->colour_ == Colour::Red; }
    void replaceChild(NodeType* parent, NodeType* oldChild, NodeType* newChild);
    // The child on one side: left when `left`, else right.
    static NodeType*& child(NodeType* node, bool left);
    void rotate(NodeType* x, bool left);
    void insertFixup(NodeType* node);
    void eraseFixup(NodeType* node);
    void swapWithPredecessor(NodeType* node, NodeType* pred);
    void deleteNodes(NodeType* node);

    std::byte* block_ = nullptr;
    NodeType* root_ = nullptr;
    Slot free_;
    uint32_t freeCount_ = 0;
    uint32_t capacity_ = 0;
};

template <class Key>
template <class NodeClass, class... Args>
NodeClass* RedBlackTree<Key>::create(Key key, Args&&... args)
{
    static_assert(std::is_base_of_v<Node<Key>, NodeClass>);
    if constexpr (!holds<NodeClass>()) {
        static_cast<void>(key);
        (static_cast<void>(args), ...);
        return nullptr;
    } else {
        void* storage = takeSlot();
        if (!storage) {
            return nullptr;
        }
        NodeClass* node = new (storage) NodeClass(std::forward<Args>(args)...);
        prepare(node, key);
        insert(node);
        return node;
    }
}

extern template class RedBlackTree<uint64_t>;
