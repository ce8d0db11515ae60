/*
 * Tests a red-black tree that creates its nodes inside a fixed pool of slots and links them by
 * 64-bit key. The main tool is TreeChecker, which walks the whole tree after a change and checks
 * colours, links, order and pool counts together. A long random run compares the tree with a plain
 * map and key list, while shorter tests cover the full pool, key order, equal keys, bad arguments
 * and emptying. Destructor counts show that nodes are really destroyed and not just unlinked.
 */
#include "engine/task/Node.h"
#include "engine/task/RedBlackTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

using Tree = RedBlackTree<uint64_t>;
using TreeNode = Node<uint64_t>;

// A node that adds one to a shared counter when it is destroyed. With the default null pointer it
// counts nothing; otherwise the counter must outlive the tree.
class TestNode : public TreeNode {
public:
    explicit TestNode(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~TestNode() override
    {
        if (destroyed_) {
            ++*destroyed_;
        }
    }

private:
    int* destroyed_;
};

// The payload alone fills a slot, so together with the node base it can never fit.
class OversizedNode : public TreeNode {
public:
    std::array<uint8_t, Tree::kSlotSize> payload{};
};

static_assert(Tree::holds<TestNode>());
static_assert(!Tree::holds<OversizedNode>());
static_assert(Tree::kSlotSize >= 520);

// Checks every rule of the tree and returns its black height (0 for empty).
struct TreeChecker {
    explicit TreeChecker(const Tree& checked) : tree(checked) {}

    const Tree& tree;
    std::vector<uint64_t> inOrder;
    uint32_t nodes = 0;

    // Visits the left side, the node, then the right side, so inOrder collects the keys in tree
    // order. Returns the number of black nodes on a path down from this node, itself included: a
    // red leaf gives 0 and a black leaf 1. Both sides must return the same number.
    int walk(const TreeNode* node, const TreeNode* parent)
    {
        if (!node) {
            return 0;
        }
        ++nodes;
        EXPECT_EQ(node->getTree(), &tree);
        EXPECT_EQ(node->getParent(), parent) << "parent link of key " << node->getKey();
        if (node->isRed()) {
            EXPECT_FALSE(node->getLeft() && node->getLeft()->isRed()) << "red node with a red child";
            EXPECT_FALSE(node->getRight() && node->getRight()->isRed()) << "red node with a red child";
        }
        const int left = walk(node->getLeft(), node);
        inOrder.push_back(node->getKey());
        const int right = walk(node->getRight(), node);
        EXPECT_EQ(left, right) << "black heights differ below key " << node->getKey();
        return left + (node->isRed() ? 0 : 1);
    }

    // Adds to inOrder and nodes without resetting them, so a checker is good for one call;
    // checkTree() makes a new one each time.
    void check()
    {
        const TreeNode* root = tree.getRoot();
        if (root) {
            EXPECT_FALSE(root->isRed()) << "red root";
            EXPECT_EQ(root->getParent(), nullptr);
        }
        walk(root, nullptr);
        // is_sorted accepts neighbours that are equal, so a tree with repeated keys passes too.
        EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end())) << "in-order keys out of order";
        EXPECT_EQ(nodes, tree.getSize());
        // A slot is either free or holds a linked node. A sum below the capacity would mean that a
        // slot was lost on erase or after a refused insert.
        EXPECT_EQ(tree.getFreeCount() + nodes, Tree::kCapacity);
        EXPECT_EQ(tree.isEmpty(), nodes == 0);

        // Stepping from begin() meets the same keys.
        std::vector<uint64_t> stepped;
        for (const TreeNode* n = tree.begin(); n; n = Tree::next(n)) {
            stepped.push_back(n->getKey());
        }
        EXPECT_EQ(stepped, inOrder);
    }
};

void checkTree(const Tree& tree)
{
    TreeChecker(tree).check();
}

std::vector<uint64_t> keysOf(const Tree& tree)
{
    std::vector<uint64_t> keys;
    for (const TreeNode* n = tree.begin(); n; n = Tree::next(n)) {
        keys.push_back(n->getKey());
    }
    return keys;
}

TEST(RedBlackTree, StaysValidThroughALongMixOfInsertsAndErases)
{
    // The fixed seed makes each run take the same steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(20240601u);
    int destroyed = 0;  // outlives the tree, whose destructor counts here
    int created = 0;
    Tree tree;
    std::unordered_map<uint64_t, TestNode*> present;
    std::vector<uint64_t> keys;

    const auto drawKey = [&]() -> uint64_t {
        // The two draws are separate statements because their order inside a single expression
        // would be unspecified, and the sequence could then differ between builds.
        const uint64_t high = random();
        const uint64_t low = random();
        switch (random() % 4) {
        case 0:
            return (high << 32) | low;
        case 1:
            return high << 32;  // only the high word differs
        case 2:
            return low % 4096;  // small, dense keys
        default:
            return ~(low % 64);  // near the top of the range
        }
    };

    constexpr int kSteps = 40000;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        // Phases alternate every 3000 steps: 7 in 10 steps insert while growing and 3 in 10 while
        // shrinking, so the tree is tested at many sizes. An empty tree always inserts, since
        // there is nothing to erase.
        const bool growing = (step / 3000) % 2 == 0;
        const bool insert = keys.empty() || random() % 10 < (growing ? 7u : 3u);
        // Clears the tree four times in the run, first at step 9972 and last at step 39891.
        // Afterwards every node created so far must have been destroyed.
        if (step % 9973 == 9972) {
            tree.clear();
            EXPECT_EQ(destroyed, created);
            present.clear();
            keys.clear();
        } else if (insert) {
            const uint64_t key = drawKey();
            // The tree itself accepts equal keys, but the map holds one node per key, so a
            // repeated key is skipped here. Nothing changed, so the checks below are skipped as
            // well.
            if (tree.find(key)) {
                ASSERT_TRUE(present.count(key));
                continue;
            }
            TestNode* node = tree.create<TestNode>(key, &destroyed);
            // keys mirrors the tree's contents, so its size tells when the pool is full and
            // create() has to return null.
            if (keys.size() == Tree::kCapacity) {
                EXPECT_EQ(node, nullptr) << "a full pool refuses";
            } else {
                ASSERT_NE(node, nullptr);
                ++created;
                EXPECT_EQ(node->getKey(), key);
                present[key] = node;
                keys.push_back(key);
            }
        } else {
            const size_t pick = random() % keys.size();
            const uint64_t key = keys[pick];
            TreeNode* found = tree.find(key);
            ASSERT_EQ(found, present[key]) << "a node never moves to another slot";
            tree.erase(found);
            EXPECT_EQ(tree.find(key), nullptr);
            present.erase(key);
            // Fills the gap with the last key and shortens the list, which avoids shifting the
            // rest; the order of keys does not matter for picking.
            keys[pick] = keys.back();
            keys.pop_back();
        }
        checkTree(tree);
        // Erasing relinks nodes: every other node keeps its own key.
        for (const auto& [key, node] : present) {
            ASSERT_EQ(node->getKey(), key);
        }
        ASSERT_EQ(tree.getSize(), keys.size());
        // The EXPECT checks do not stop the test, and a broken tree would fail again at each later
        // step, so the run ends at the first failure.
        if (HasFailure()) {
            break;
        }
    }
    // Each node created has either been destroyed or is still listed in keys.
    EXPECT_EQ(destroyed + static_cast<int>(keys.size()), created);
}

TEST(RedBlackTree, PoolOf1024RefusesTheNextAndReusesAFreedSlot)
{
    Tree tree;
    std::vector<TestNode*> nodes;
    for (uint64_t k = 0; k < Tree::kCapacity; ++k) {
        // The keys are distinct multiples of 7919, so the key 1 used below is new and can only be
        // refused for lack of a slot.
        nodes.push_back(tree.create<TestNode>(k * 7919u));
        ASSERT_NE(nodes.back(), nullptr);
    }
    EXPECT_EQ(tree.getFreeCount(), 0u);
    EXPECT_EQ(tree.create<TestNode>(1u), nullptr);
    EXPECT_EQ(tree.getSize(), Tree::kCapacity);
    checkTree(tree);

    TestNode* gone = nodes[500];
    tree.erase(gone);
    TestNode* again = tree.create<TestNode>(1u);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(gone)) << "the freed slot is handed out next";
    checkTree(tree);
}

TEST(RedBlackTree, OrdersKeysAsUnsigned64BitNumbersHighWordFirst)
{
    // Chosen to expose wrong comparisons. 0x8000000000000000 would sort first if keys were signed,
    // and 0x00000000FFFFFFFF has the larger low word but must come before 0x0000000100000000.
    const std::vector<uint64_t> keys = {
        0x0000000100000000u, 0x00000000FFFFFFFFu, 0x8000000000000000u, 0x0000000200000001u,
        0x7FFFFFFFFFFFFFFFu, 0xFFFFFFFF00000000u, 0x0000000000000000u, 0x0000000100000001u,
    };
    Tree tree;
    for (const uint64_t k : keys) {
        ASSERT_NE(tree.create<TestNode>(k), nullptr);
    }
    std::vector<uint64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keysOf(tree), sorted);
    for (const uint64_t k : keys) {
        ASSERT_NE(tree.find(k), nullptr);
        EXPECT_EQ(tree.find(k)->getKey(), k);
    }
    // Shares its high word with the stored 0x0000000200000001, so a search that compared only the
    // high word would wrongly find it.
    EXPECT_EQ(tree.find(0x0000000200000000u), nullptr);
    EXPECT_EQ(tree.begin()->getKey(), 0u);
}

TEST(RedBlackTree, ErasingTheRootOfATwoNodeTreeLeavesTheOtherAsBlackRoot)
{
    struct Case {
        uint64_t first;
        uint64_t second;
    };
    // Covers both shapes: with 10 then 20 the remaining node is the root's right child, with 20
    // then 10 its left child.
    for (const Case c : {Case{10, 20}, Case{20, 10}}) {
        SCOPED_TRACE(c.second);
        Tree tree;
        TreeNode* root = tree.create<TestNode>(c.first);
        TreeNode* other = tree.create<TestNode>(c.second);
        ASSERT_EQ(tree.getRoot(), root);
        // The second node starts red, so erasing the root must also turn it black, not just move
        // it up.
        ASSERT_TRUE(other->isRed());
        tree.erase(root);
        EXPECT_EQ(tree.getRoot(), other);
        EXPECT_FALSE(other->isRed());
        EXPECT_EQ(other->getParent(), nullptr);
        EXPECT_EQ(other->getKey(), c.second);
        checkTree(tree);

        tree.erase(other);
        EXPECT_TRUE(tree.isEmpty());
        EXPECT_EQ(tree.getFreeCount(), Tree::kCapacity);
    }
}

TEST(RedBlackTree, EmptyTreeAndBadArgumentsAreHarmless)
{
    Tree tree;
    Tree other;
    EXPECT_EQ(tree.begin(), nullptr);
    EXPECT_EQ(tree.find(0), nullptr);
    EXPECT_EQ(Tree::next(nullptr), nullptr);
    EXPECT_EQ(tree.insert(nullptr), nullptr);
    tree.erase(nullptr);
    tree.deleteSubtree(nullptr);

    TreeNode* mine = tree.create<TestNode>(1);
    TreeNode* theirs = other.create<TestNode>(2);
    // Both nodes are linked, but in different trees. Erasing must look at which tree owns the
    // node, or it would damage the other tree's links and pool.
    tree.erase(theirs);
    tree.deleteSubtree(theirs);
    EXPECT_EQ(other.find(2), theirs) << "a node of another tree is left alone";
    EXPECT_EQ(tree.insert(mine), nullptr) << "a linked node is not inserted twice";
    EXPECT_EQ(tree.insert(theirs), nullptr);
    checkTree(tree);
    checkTree(other);
}

TEST(RedBlackTree, KeepsEqualKeysAndErasesThemOneAtATime)
{
    Tree tree;
    std::vector<TreeNode*> fives;
    for (uint64_t i = 0; i < 5; ++i) {
        fives.push_back(tree.create<TestNode>(5));
        // Mixes in 0, 3, 6, 9 and 12 between the fives. None of them is 5, so exactly five equal
        // keys are expected.
        tree.create<TestNode>(i * 3u);
    }
    checkTree(tree);
    const std::vector<uint64_t> keys = keysOf(tree);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 5u), 5);

    std::vector<TreeNode*> erased;
    // find() may return whichever of the equal nodes it meets first. The loop erases until none is
    // left, checking the tree after each one.
    while (TreeNode* five = tree.find(5)) {
        erased.push_back(five);
        tree.erase(five);
        checkTree(tree);
    }
    // Sorted by address because the order of erasing is not fixed; what counts is that each of the
    // five nodes was found exactly once.
    std::sort(fives.begin(), fives.end());
    std::sort(erased.begin(), erased.end());
    EXPECT_EQ(erased, fives);
    EXPECT_EQ(keysOf(tree), (std::vector<uint64_t>{0, 3, 6, 9, 12}));
}

TEST(RedBlackTree, RefusesANodeClassLargerThanTheSlot)
{
    Tree tree;
    EXPECT_EQ(tree.create<OversizedNode>(1), nullptr);
    // The refusal must not use up a slot, so the whole pool is still free.
    EXPECT_EQ(tree.getFreeCount(), Tree::kCapacity);
    EXPECT_TRUE(tree.isEmpty());
}

TEST(RedBlackTree, EmptyingDeletesEveryNodeThroughItsDestructor)
{
    int destroyed = 0;
    {
        Tree tree;
        for (uint64_t k = 0; k < 300; ++k) {
            // 31 and 300 share no factor, so k x 31 % 300 gives each key from 0 to 299 once, in
            // scrambled order: 0, 31, 62 and so on.
            tree.create<TestNode>(k * 31u % 300u, &destroyed);
        }
        // Deleting from the root empties the whole tree and returns its slots. The 40 nodes
        // created next show that the tree is still usable afterwards.
        tree.deleteSubtree(tree.getRoot());
        EXPECT_EQ(destroyed, 300);
        EXPECT_TRUE(tree.isEmpty());
        EXPECT_EQ(tree.getFreeCount(), Tree::kCapacity);

        for (uint64_t k = 0; k < 40; ++k) {
            tree.create<TestNode>(k, &destroyed);
        }
        checkTree(tree);
    }
    // The inner scope has ended the tree, so the 40 remaining nodes join the 300 deleted earlier.
    EXPECT_EQ(destroyed, 340) << "the tree's destructor deletes what is left";
}

}  // namespace
