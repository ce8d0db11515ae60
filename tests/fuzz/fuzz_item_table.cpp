// Arbitrary bytes as item.txt: the reader fails and leaves nothing, or
// every row it keeps has lookable frames and a stack limit of 1 unless it
// stacks.
#include "tests/fuzz/TableFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tablefuzz;
    setUp();
    DataTables tables;
    if (tables.loadItems(data, size)) {
        check(tables.getItemCount() == 0);
        return 0;
    }
    for (uint32_t i = 0; i < tables.getItemCount(); ++i) {
        const ItemRow& row = *tables.getItemRow(i);
        check(row.index == i && (row.stackable || row.stackLimit == 1));
        checkRow(row);
    }
    check(!tables.loadItems(data, size));
    return 0;
}
