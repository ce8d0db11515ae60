// One row of drop.txt: what a broken container drops, count items of each id.
#pragma once

#include "world/tables/ItemId.h"

#include <cstdint>
#include <memory>

struct DropPair {
    ItemId item = ItemId::None;
    uint32_t count = 0;  // at least 1
};

struct DropTable {
    uint32_t index = 0;
    uint32_t pairCount = 0;
    std::unique_ptr<DropPair[]> pairs;
};
