// One cell of a spatial registry: a chunk, or a box of chunks. All nodes of a
// registry share one pool's active list, and the nodes of one cell and one
// object category form one unbroken run in it; the cell keeps the first node
// of each run.
#pragma once

#include "engine/object/Object.h"
#include "engine/object/ObjectCategory.h"
#include "engine/object/ObjectNode.h"
#include "engine/task/TaskList.h"

#include <array>
#include <cstdint>
#include <utility>

template <class NodeT>
struct RegistryCell {
    std::array<NodeT*, kObjectCategoryCount> heads{};

    // A new node of this cell in the category's run (category below
    // kObjectCategoryCount): right behind the head, so the run stays in one
    // piece and lists its first node, then the later ones newest first; or,
    // as the run's head, at the end of the pool's list. Null when the pool is
    // full.
    template <class... Args>
    NodeT* link(TaskList& nodes, uint32_t category, Args&&... args)
    {
        NodeT*& head = heads[category];
        if (head) {
            return TaskList::createAfter<NodeT>(&nodes, head, std::forward<Args>(args)...);
        }
        head = TaskList::createBack<NodeT>(&nodes, std::forward<Args>(args)...);
        return head;
    }

    // One ObjectNode per object of the category's run, appended to the list
    // in run order. False once the list is full.
    bool appendRun(TaskList& result, uint32_t category) const
    {
        for (const NodeT* node = heads[category];
             node && node->getCell() == this && node->object && categoryIndex(node->object->category) == category;
             node = static_cast<const NodeT*>(node->getNext())) {
            if (!TaskList::createBack<ObjectNode>(&result, node->object)) {
                return false;
            }
        }
        return true;
    }

    // For a node of this cell about to leave the list: when it heads its run,
    // the head passes to the next node if that one is of the same cell and
    // category, else the run is gone. Compares pointers only, so it holds even
    // while the registry is being emptied.
    void unlink(const NodeT& node)
    {
        for (uint32_t c = 0; c < kObjectCategoryCount; ++c) {
            if (heads[c] != &node) {
                continue;
            }
            auto* next = static_cast<NodeT*>(node.getNext());
            const bool sameRun = next && next->getCell() == this && next->object &&
                                 categoryIndex(next->object->category) == c;
            heads[c] = sameRun ? next : nullptr;
            return;
        }
    }
};
