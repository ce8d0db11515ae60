// Builds a resource archive in memory: entry bytes in the order added, then
// the table, then the table offset. Each entry is stored compressed when that
// is smaller, plain otherwise.
#pragma once

#include "tools/qdarchive/ArchiveTable.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

class ArchiveWriter {
public:
    enum class Storage { Smallest, Plain };

    // Adds one entry under its archive name ("\" separators). False with a
    // reason when the name is empty, longer than 260 bytes or repeated, the data
    // is 2 GiB or more (the game cannot read it), or the archive would outgrow
    // its 32-bit offsets.
    bool add(const std::string& name, std::span<const uint8_t> data, std::string& error,
             Storage storage = Storage::Smallest);

    // The whole archive file.
    std::vector<uint8_t> finish() const;

private:
    std::vector<uint8_t> data_;
    std::vector<ArchiveRecord> records_;
    std::set<std::string> names_;
};
