/*
 * Serialises the records as they stand and checks nothing: offsets, sizes and order are the
 * caller's to get right.
 */
#include "tools/qdarchive/ArchiveTable.h"

void appendArchiveTable(ByteWriter& out, const std::vector<ArchiveRecord>& records, uint32_t tableOffset)
{
    out.u32(static_cast<uint32_t>(records.size()));
    for (const ArchiveRecord& r : records) {
        out.u32(r.offset).u32(r.storedSize).u32(r.unpackedSize).u32(r.workSize);
        out.u32(static_cast<uint32_t>(r.name.size())).raw(r.name);
    }
    out.u32(tableOffset);
}
