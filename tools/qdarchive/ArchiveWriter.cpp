/*
 * Collects entry data and matching records, then joins them into one file image. add makes all its
 * checks before changing a member, so a refused entry leaves the writer as it was and other
 * entries can follow. finish changes no member, so it can be called again or after further adds.
 */
#include "tools/qdarchive/ArchiveWriter.h"

#include "engine/io/Archive.h"
#include "tools/qdarchive/Compressor.h"

#include <limits>

namespace {

constexpr uint64_t kMaxEntrySize = uint64_t{1} << 31;

} // namespace

bool ArchiveWriter::add(const std::string& name, std::span<const uint8_t> data, std::string& error,
                        Storage storage)
{
    if (name.empty() || name.size() > Archive::kMaxNameLength) {
        error = "entry name must be 1 to 260 bytes: " + name;
        return false;
    }
    if (names_.count(name) != 0) {
        error = "entry name repeated: " + name;
        return false;
    }
    if (data.size() >= kMaxEntrySize) {
        error = "file of 2 GiB or more: " + name;
        return false;
    }

    const auto unpacked = static_cast<uint32_t>(data.size());
    CodedData coded;
    if (storage == Storage::Smallest && !data.empty()) {
        coded = compress(data);
    }
    // Coding must save at least one byte: 1000 bytes that code to 1000 are stored plain.
    const bool compressed = !coded.bytes.empty() && coded.bytes.size() < data.size();
    const std::span<const uint8_t> stored = compressed ? std::span<const uint8_t>(coded.bytes) : data;

    // The table offset follows the data and must fit 32 bits too.
    if (data_.size() + stored.size() > std::numeric_limits<uint32_t>::max() - 4) {
        error = "archive too large for 32-bit offsets at: " + name;
        return false;
    }
    names_.insert(name);
    // The offset is read before the data is appended, so it marks the entry's start: entries
    // storing 10 and 6 bytes get offsets 0 and 10. An empty entry shares its offset with the next
    // one.
    records_.push_back({name, static_cast<uint32_t>(data_.size()),
                        static_cast<uint32_t>(stored.size()), unpacked,
                        compressed ? coded.workSize : unpacked});
    data_.insert(data_.end(), stored.begin(), stored.end());
    return true;
}

std::vector<uint8_t> ArchiveWriter::finish() const
{
    ByteWriter out(data_);
    // A table offset of 0 marks an unusable archive, so the table never
    // starts the file (an empty archive, or one of empty files only).
    if (out.size() == 0) {
        out.zeros(4);
    }
    // Must be taken before the table is appended; with no stored data it is 4, just past the
    // padding.
    const auto tableOffset = static_cast<uint32_t>(out.size());
    appendArchiveTable(out, records_, tableOffset);
    return out.take();
}
