// Hand-made archive files and compressed streams for tests: every field as
// given, so a test can build exactly the damage it means.
#pragma once

#include "tools/qdarchive/ArchiveTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// data, then the table (count and records as given), then the table offset
// (data.size() unless tableOffset is given).
std::vector<uint8_t> buildArchiveBytes(const std::vector<uint8_t>& data, const std::vector<ArchiveRecord>& records);
std::vector<uint8_t> buildArchiveBytes(const std::vector<uint8_t>& data, const std::vector<ArchiveRecord>& records,
                                       uint32_t tableOffset);

// The string's bytes, as file contents.
inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
// Incompressible bytes, the same for the same seed.
std::vector<uint8_t> randomBytes(size_t n, uint32_t seed);

// Writes tokens of the archive's coding with raw field values.
class TokenWriter {
public:
    TokenWriter();
    // Flag 0, count - 1 in 7 bits, then the bytes.
    TokenWriter& literals(const std::vector<uint8_t>& bytes);
    // Flag 1, length - 4 in 7 bits, distance - 1 in 13 bits.
    TokenWriter& copy(uint32_t length, uint32_t distance);
    // Any bits, for damaged streams.
    TokenWriter& bits(uint32_t value, uint32_t count);
    uint32_t bitCount() const { return bits_; }
    // The bytes with the pad count of the last byte's spare bits, or the pad given.
    std::vector<uint8_t> finish() const;
    std::vector<uint8_t> finishWithPad(uint32_t pad) const;

private:
    std::vector<uint8_t> bytes_;
    uint32_t bits_ = 0;
};

// Whole files as byte vectors; writing makes the missing folders.
void writeFileMakingFolders(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readFileVector(const std::filesystem::path& path);
