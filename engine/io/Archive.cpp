/*
 * Reads a packed archive. The constructor loads the whole table into a map, find looks names up
 * there, and readEntry fetches one entry's bytes and unpacks them into the caller's buffer. A
 * table that fails a check closes the archive, so a null stream_ marks one that cannot be read.
 * Entries share the one stream and its position, so readEntry seeks before it reads.
 */
#include "engine/io/Archive.h"

#include "engine/io/BitStream.h"
#include "engine/io/Decompress.h"
#include "engine/io/FileInputStream.h"

#include <algorithm>

namespace {

constexpr uint64_t kTrailerSize = 4;
constexpr uint64_t kCountSize = 4;

} // namespace

// stream_ stays null here, so find and readEntry refuse; loose_ alone makes isUsable true.
Archive::Archive() : loose_(true) {}

Archive::Archive(const std::string& path) : Archive(FileInputStream::open(path)) {}

Archive::Archive(std::unique_ptr<InputStream> stream) : stream_(std::move(stream))
{
    // readTable can fail with some entries already stored; close drops those as well.
    if (stream_ != nullptr && !readTable()) {
        close();
    }
}

Archive::~Archive() = default;

void Archive::close()
{
    stream_.reset();
    entries_.clear();
    count_ = 0;
    tableOffset_ = 0;
}

bool Archive::readTable()
{
    const uint64_t fileSize = stream_->size();
    // Below 8 bytes the count and the trailer do not fit, and the subtractions that follow would
    // wrap around.
    if (fileSize < kCountSize + kTrailerSize) {
        return false;
    }
    uint8_t word[4];
    if (!stream_->seek(fileSize - kTrailerSize) || !stream_->readExactly(word, sizeof word)) {
        return false;
    }
    const uint32_t tableOffset = readUInt32LE(word);
    const uint64_t tableEnd = fileSize - kTrailerSize;
    // In a 100-byte file tableEnd is 96, so the highest offset accepted is 92, where the count
    // fills bytes 92 to 95.
    if (tableOffset == 0 || tableOffset > tableEnd - kCountSize) {
        return false;
    }
    if (!stream_->seek(tableOffset) || !stream_->readExactly(word, sizeof word)) {
        return false;
    }
    const uint32_t count = readUInt32LE(word);
    uint64_t remaining = tableEnd - tableOffset - kCountSize;
    // Multiplied in 64 bits, since a large count times 20 would overflow 32 and slip through.
    if (static_cast<uint64_t>(count) * kRecordSize > remaining) {
        return false;
    }

    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t record[kRecordSize];
        // Tested again for each record, because names use up bytes that the count check did not
        // allow for.
        if (remaining < kRecordSize || !stream_->readExactly(record, sizeof record)) {
            return false;
        }
        remaining -= kRecordSize;
        ArchiveEntry entry;
        entry.offset = readUInt32LE(record);
        entry.storedSize = readUInt32LE(record + 4);
        entry.unpackedSize = readUInt32LE(record + 8);
        entry.workSize = readUInt32LE(record + 12);
        const uint32_t nameLength = readUInt32LE(record + 16);
        if (nameLength > kMaxNameLength || nameLength > remaining) {
            return false;
        }
        name.resize(nameLength);
        if (nameLength > 0 && !stream_->readExactly(name.data(), nameLength)) {
            return false;
        }
        remaining -= nameLength;
        entries_.emplace(name, entry);  // on a repeated name the first entry stays
    }
    count_ = count;
    tableOffset_ = tableOffset;
    return true;
}

const ArchiveEntry* Archive::find(std::string_view name) const
{
    if (stream_ == nullptr) {
        return nullptr;
    }
    std::string key(name);
    std::replace(key.begin(), key.end(), '/', '\\');
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::unique_ptr<InputStream> Archive::openLooseFile(const std::string& name)
{
    return FileInputStream::open(name);
}

void Archive::getEntrySizes(const InputStream* stream, const ArchiveEntry* entry,
                            uint64_t& storedSize, uint64_t& unpackedSize)
{
    if (entry != nullptr) {
        storedSize = entry->storedSize;
        unpackedSize = entry->unpackedSize;
    } else {
        storedSize = stream->size();
        unpackedSize = storedSize;
    }
}

bool Archive::checkEntry(const ArchiveEntry& entry) const
{
    const uint64_t stored = entry.storedSize;
    const uint64_t unpacked = entry.unpackedSize;
    const uint64_t work = entry.workSize;
    // stored is 64 bits wide, so offset + stored cannot wrap. The bound on work keeps a damaged
    // table from asking for a buffer larger than the two sizes explain.
    if (entry.offset + stored > tableOffset_ || work > stored + unpacked) {
        return false;
    }
    if (!entry.isCompressed()) {
        return true;
    }
    // The work area has to hold the input and also the output. For 100 stored bytes the limit is
    // (800 - 3) / 21 = 37 copies of 131 bytes, so an unpacked size above 4847 is refused.
    return stored > 0 && work >= stored && work >= unpacked &&
           unpacked <= LzCoding::largestDecodable(entry.storedSize);
}

uint64_t Archive::readBufferSize(const ArchiveEntry& entry)
{
    // Widened before the + 1, or an unpacked size of 0xFFFFFFFF would wrap to 0.
    return std::max<uint64_t>(entry.workSize, static_cast<uint64_t>(entry.unpackedSize) + 1);
}

bool Archive::readEntry(const ArchiveEntry& entry, uint8_t* buffer, uint64_t bufferSize,
                        uint32_t& size)
{
    size = 0;
    if (stream_ == nullptr || !checkEntry(entry) || bufferSize < readBufferSize(entry) ||
        !stream_->seek(entry.offset)) {
        return false;
    }
    if (!entry.isCompressed()) {
        if (!stream_->readExactly(buffer, entry.storedSize)) {
            return false;
        }
        size = entry.unpackedSize;
        return true;
    }
    // The stored bytes go to the end of the work area; the decoder writes
    // behind what it reads.
    uint8_t* input = buffer + (entry.workSize - entry.storedSize);
    // With a work size of 120 and 50 stored bytes, the input fills buffer[70] to buffer[119].
    if (!stream_->readExactly(input, entry.storedSize)) {
        return false;
    }
    uint32_t produced = 0;
    // A stream can decode without error yet give fewer bytes than the table promised; that counts
    // as damage too.
    if (!decompressInPlace(buffer, entry.workSize, entry.storedSize, entry.unpackedSize, produced) ||
        produced != entry.unpackedSize) {
        return false;
    }
    size = produced;
    return true;
}
