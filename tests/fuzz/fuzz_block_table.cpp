// Arbitrary bytes as block.txt: the reader fails and leaves nothing, or
// every row it keeps has lookable frames and a known dropped item.
#include "tests/fuzz/TableFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tablefuzz;
    setUp();
    DataTables tables;
    if (tables.loadBlocks(data, size)) {
        check(tables.getBlockCount() == 0);
        return 0;
    }
    check(tables.getBlockCount() >= 1);
    for (uint32_t i = 0; i < tables.getBlockCount(); ++i) {
        const BlockRow& row = *tables.getBlockRow(i);
        check(row.index == i && row.dropItem < ItemId::Unknown);
        checkRow(row);
    }
    // A loaded table is not read again.
    check(!tables.loadBlocks(data, size));
    return 0;
}
