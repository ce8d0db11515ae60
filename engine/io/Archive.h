// One source of the game's files: a packed archive opened read-only for the
// whole run with its table in memory, or (built with no path) the loose-file
// source that opens files on disk by name.
//
// Archive layout, little-endian 32-bit numbers: entry bytes at their offsets;
// at the table offset the count N and N records {offset, stored size, unpacked
// size, work size, name length L, L name bytes}; the table offset in the last
// 4 bytes. Names use "\" as the separator. An entry is plain when its stored
// size equals its unpacked size, else compressed and decoded in place.
#pragma once

#include "engine/io/InputStream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct ArchiveEntry {
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
    uint32_t workSize = 0;

    bool isCompressed() const { return storedSize != unpackedSize; }
};

class Archive {
public:
    static constexpr uint32_t kMaxNameLength = 260;
    static constexpr uint32_t kRecordSize = 20;

    // The loose-file source.
    Archive();
    // Opens the archive file at path; unusable when it is missing or damaged.
    explicit Archive(const std::string& path);
    // Reads the table from any stream (memory in tests); null gives an unusable archive.
    explicit Archive(std::unique_ptr<InputStream> stream);
    ~Archive();

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Drops the stream and the table: the archive becomes unusable.
    void close();

    bool isLoose() const { return loose_; }
    // An archive with its stream open; the loose-file source always is.
    bool isUsable() const { return loose_ || stream_ != nullptr; }
    // Number of records the table declared (duplicates included).
    uint32_t getCount() const { return count_; }
    const std::map<std::string, ArchiveEntry>& getEntries() const { return entries_; }

    // Exact byte-wise look-up after turning every "/" into "\"; null on a miss,
    // for an unusable archive and for the loose-file source.
    const ArchiveEntry* find(std::string_view name) const;

    // Loose-file source: opens a file on disk by its name as given.
    static std::unique_ptr<InputStream> openLooseFile(const std::string& name);

    // Stored and unpacked size of an archive entry, or of a loose file's
    // stream when entry is null (its size for both).
    static void getEntrySizes(const InputStream* stream, const ArchiveEntry* entry,
                              uint64_t& storedSize, uint64_t& unpackedSize);

    // Whether an entry's sizes agree with each other and its bytes lie before
    // the table. Checked before any buffer is sized from it.
    bool checkEntry(const ArchiveEntry& entry) const;
    // Bytes of the buffer an entry is read into: max(work size, unpacked + 1),
    // room for the decode and the terminating zero the loader adds.
    static uint64_t readBufferSize(const ArchiveEntry& entry);
    // Reads one entry into buffer (at least readBufferSize bytes), decoding a
    // compressed one in place. False on a short read or damaged data; the
    // archive stays usable.
    bool readEntry(const ArchiveEntry& entry, uint8_t* buffer, uint64_t bufferSize, uint32_t& size);

private:
    bool readTable();

    uint32_t count_ = 0;
    std::unique_ptr<InputStream> stream_;
    std::map<std::string, ArchiveEntry> entries_;
    bool loose_ = false;
    uint32_t tableOffset_ = 0;
};
