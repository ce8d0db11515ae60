// Arbitrary bytes as drop.txt: the reader fails and leaves nothing, or
// every pair it keeps names an item and drops at least one.
#include "tests/fuzz/TableFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tablefuzz;
    setUp();
    DataTables tables;
    if (tables.loadDrops(data, size)) {
        check(tables.getDropCount() == 0);
        return 0;
    }
    for (uint32_t i = 0; i < tables.getDropCount(); ++i) {
        const DropTable& table = *tables.getDropTable(i);
        check(table.index == i && (table.pairCount == 0 || table.pairs != nullptr));
        for (uint32_t p = 0; p < table.pairCount; ++p) {
            check(table.pairs[p].item < ItemId::Unknown && table.pairs[p].count >= 1);
        }
    }
    check(!tables.loadDrops(data, size));
    return 0;
}
