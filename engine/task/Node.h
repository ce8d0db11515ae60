// The node base of a RedBlackTree: key, tree, links and colour. Concrete node
// classes derive from it and are built only by their tree
// (RedBlackTree::create); their deleting destructor gives the slot back to the
// tree's pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

template <class Key>
class RedBlackTree;

template <class Key>
class Node {
public:
    enum class Colour : uint32_t { Black = 0, Red = 1 };

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Key getKey() const { return key_; }
    RedBlackTree<Key>* getTree() const { return tree_; }
    Node* getParent() const { return parent_; }
    Node* getLeft() const { return left_; }
    Node* getRight() const { return right_; }
    bool isRed() const { return colour_ == Colour::Red; }

    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;
    static void operator delete(void* storage) noexcept;

protected:
    Node() = default;
    // Clears the key and the colour. Nodes are deleted by their tree (erase,
    // deleteSubtree, clear), never directly, since they may still be linked.
    virtual ~Node();

private:
    friend class RedBlackTree<Key>;
    static void* operator new(std::size_t, void* storage) noexcept { return storage; }

    Key key_{};
    RedBlackTree<Key>* tree_ = nullptr;
    Node* parent_ = nullptr;
    Node* right_ = nullptr;
    Node* left_ = nullptr;
    Colour colour_ = Colour::Black;
};

extern template class Node<uint64_t>;
