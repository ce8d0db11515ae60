// One cell of a spatial registry: a chunk, or a box of chunks. All nodes of a
// registry share one pool's active list, and the nodes of one cell and one
// object category form one unbroken run in it; the cell keeps the first node
// of each run.
#pragma once

#include "engine/object/Object.h"
#include "engine/object/ObjectCategory.h"

#include <array>

template <class NodeT>
struct RegistryCell {
    std::array<NodeT*, kObjectCategoryCount> heads{};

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
