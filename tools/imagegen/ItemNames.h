// The item-name table: the name of every item id, as the data files spell
// it ("CopperOre"). The item font letters its names from here.
#pragma once

#include <string_view>

namespace imagegen {

class ItemNames {
public:
    static constexpr int kCount = 72;  // ids 0-71
    // The name of an id; empty past the table.
    static std::string_view name(int id);
};

} // namespace imagegen
