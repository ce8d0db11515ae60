/*
 * Runs the same checks on ChunkNode and BoxNode, whose nodes sit in one pool list and belong to
 * cells. A cell keeps a head for each category, pointing at the first node of a run: neighbours in
 * the list with the same cell and category. Deleting a head node must pass the head to the next
 * node of that run, or null it if the run ends there. The Registry traits hide the differences
 * between the two node types, so each test body is written once.
 */
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "engine/task/TaskList.h"

#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Declared without a definition, so a node type that has no specialisation fails to compile
// instead of running with wrong settings.
template <class Node>
struct Registry;

template <>
struct Registry<ChunkNode> {
    using Cell = ChunkRecord;
    static constexpr uint32_t kSlotSize = kChunkNodeSlotSize;
    // A null cell is allowed and makes a node that belongs to no cell. Adding a node this way does
    // not set a head; the tests do that themselves.
    static ChunkNode* add(TaskList& nodes, Cell* cell, Object* object)
    {
        return TaskList::createBack<ChunkNode>(&nodes, cell, object);
    }
};

template <>
struct Registry<BoxNode> {
    using Cell = BoxRecord;
    static constexpr uint32_t kSlotSize = kBoxNodeSlotSize;
    static BoxNode* add(TaskList& nodes, Cell* cell, Object* object)
    {
        // BoxNode takes two more arguments than ChunkNode. They are fixed here so that add has one
        // signature for both types; no check in these tests depends on them.
        return TaskList::createBack<BoxNode>(&nodes, cell, object, 0u, 8u);
    }
};

// Used both as a number in the expected heads and directly as an index into a cell's heads, so it
// has to agree with categoryIndex. Being constexpr also lets it stand in a braced list of int
// without a narrowing error.
constexpr uint32_t E = static_cast<uint32_t>(ObjectCategory::Enemies);
constexpr uint32_t I = static_cast<uint32_t>(ObjectCategory::Items);

struct Entry {
    int cell;  // 0, 1, or -1 for a node not registered in any cell
    ObjectCategory category;
};

// The order of the list matters, because a run is made of neighbours: a node of another cell or
// category in between ends it.
struct Case {
    const char* name;
    std::vector<Entry> list;  // the pool's list, first to last
    int erase;                // the node deleted
    // Heads after the deletion: {cell, category, node index or -1}.
    std::vector<std::array<int, 3>> heads;
};

const ObjectCategory kE = ObjectCategory::Enemies;
const ObjectCategory kI = ObjectCategory::Items;

// In the first case nodes 0 and 1 form a run in cell 0 and node 2 starts one in cell 1. Deleting
// node 0 must move the head of cell 0 to node 1 and leave cell 1 alone. In the third case the next
// node lies in cell 1, so the head of cell 0 becomes null.
const Case kCases[] = {
    {"the head hands over to the next of its run", {{0, kE}, {0, kE}, {1, kE}}, 0, {{0, E, 1}, {1, E, 2}}},
    {"a node inside the run leaves the head", {{0, kE}, {0, kE}, {0, kE}}, 1, {{0, E, 0}}},
    {"the next node of another cell ends the run", {{0, kE}, {1, kE}}, 0, {{0, E, -1}, {1, E, 1}}},
    {"the next node of another category ends the run", {{0, kE}, {0, kI}}, 0, {{0, E, -1}, {0, I, 1}}},
    {"the last node of the pool", {{1, kE}, {0, kE}}, 1, {{0, E, -1}, {1, E, 0}}},
    {"an unregistered node touches no head", {{0, kE}, {-1, kE}, {0, kE}}, 1, {{0, E, 0}}},
};

template <class Node>
class RegistryNode : public ::testing::Test {};

using NodeTypes = ::testing::Types<ChunkNode, BoxNode>;
TYPED_TEST_SUITE(RegistryNode, NodeTypes);

TYPED_TEST(RegistryNode, DeletingANodeRepairsTheHeadOfItsRun)
{
    using R = Registry<TypeParam>;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TaskList objects(kTestObjectSlotSize, 8);
        TaskList nodes(R::kSlotSize, 8);
        typename R::Cell cells[2];
        std::vector<TypeParam*> list;
        for (const Entry& e : c.list) {
            auto* object = TaskList::createBack<TestObject>(&objects, 0, Vector3{}, DrawLayerId::None, nullptr,
                                                             e.category);
            typename R::Cell* cell = e.cell < 0 ? nullptr : &cells[e.cell];
            TypeParam* node = R::add(nodes, cell, object);
            ASSERT_NE(node, nullptr);
            list.push_back(node);
            // As the registries do: the first node of a run becomes its head.
            if (cell && !cell->heads[categoryIndex(e.category)]) {
                cell->heads[categoryIndex(e.category)] = node;
            }
        }
        delete list[c.erase];
        // Nulled so that the deleted node's address can never become an expected head.
        list[c.erase] = nullptr;

        for (int cell = 0; cell < 2; ++cell) {
            for (uint32_t category = 0; category < kObjectCategoryCount; ++category) {
                TypeParam* expected = nullptr;
                for (const auto& h : c.heads) {
                    if (h[0] == cell && static_cast<uint32_t>(h[1]) == category && h[2] >= 0) {
                        expected = list[h[2]];
                    }
                }
                EXPECT_EQ(cells[cell].heads[category], expected) << "cell " << cell << " category " << category;
            }
        }
        // The heads are still set, so the nodes go first, while their objects and cells exist.
        // Left to the end of the scope, the cells would be destroyed before the node pool.
        nodes.clear();
        objects.clear();
    }
}

TYPED_TEST(RegistryNode, EmptyingTheRegistryAfterItsObjectsAreGoneReadsNoObject)
{
    using R = Registry<TypeParam>;
    TaskList objects(kTestObjectSlotSize, 4);
    TaskList nodes(R::kSlotSize, 4);
    typename R::Cell cell;
    for (int i = 0; i < 3; ++i) {
        auto* object = TaskList::createBack<TestObject>(&objects, i, Vector3{}, DrawLayerId::None);
        TypeParam* node = R::add(nodes, &cell, object);
        // All three nodes share cell and category and form one run, so only the first becomes the
        // head.
        if (i == 0) {
            cell.heads[E] = node;
        }
    }
    // A registry is emptied by nulling its heads and then deleting its
    // nodes; the objects may be gone by then (the sanitizer build poisons
    // their slots).
    objects.clear();
    cell.heads = {};
    nodes.clear();
    EXPECT_EQ(nodes.getActiveCount(), 0u);
    // Deleting the nodes must not put a head back: a node whose cell has no head leaves it null.
    EXPECT_EQ(cell.heads[E], nullptr);
}

}  // namespace
