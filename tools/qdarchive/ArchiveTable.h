// The table that ends every archive: the record count, one record per entry
// (offset, stored size, unpacked size, work size, name length, name), then
// the table's own offset.
#pragma once

#include "tools/bytes/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveRecord {
    std::string name;
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
    uint32_t workSize = 0;
};

// Every field as given, so tests can write damaged tables with it too.
void appendArchiveTable(ByteWriter& out, const std::vector<ArchiveRecord>& records, uint32_t tableOffset);
