/*
 * Builds archive bytes and token streams for tests, and moves whole files to and from byte
 * vectors. A token stream grows through bits, which literals and copy call, with bits_ marking
 * where the next field goes. finish then fills in the pad count at the front.
 */
#include "support/ArchiveBytes.h"

#include "engine/io/BitStream.h"
#include "support/TempFolder.h"

#include <random>

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
        b = static_cast<uint8_t>(rng());
    }
    return v;
}

std::vector<uint8_t> buildArchiveBytes(const std::vector<uint8_t>& data, const std::vector<ArchiveRecord>& records)
{
    return buildArchiveBytes(data, records, static_cast<uint32_t>(data.size()));
}

std::vector<uint8_t> buildArchiveBytes(const std::vector<uint8_t>& data, const std::vector<ArchiveRecord>& records,
                                       uint32_t tableOffset)
{
    ByteWriter out(data);
    appendArchiveTable(out, records, tableOffset);
    return out.take();
}

TokenWriter::TokenWriter()
{
    bits(0, 3);  // the pad count, set by finish
}

TokenWriter& TokenWriter::bits(uint32_t value, uint32_t count)
{
    // One spare byte stays past the last used one. The stream is made anew on each call because
    // resize can move the buffer.
    bytes_.resize((bits_ + count + 7) / 8 + 1, 0);
    BitStream stream(bytes_.data());
    stream.setPosition(static_cast<int32_t>(bits_));
    stream.writeBits(value, count);
    bits_ += count;
    return *this;
}

TokenWriter& TokenWriter::literals(const std::vector<uint8_t>& bytes)
{
    bits(0, 1);
    bits(static_cast<uint32_t>(bytes.size()) - 1, 7);
    for (const uint8_t b : bytes) {
        bits(b, 8);
    }
    return *this;
}

TokenWriter& TokenWriter::copy(uint32_t length, uint32_t distance)
{
    bits(1, 1);
    // Lengths 4 to 131 and distances 1 to 8192 fit these fields.
    bits(length - 4, 7);
    bits(distance - 1, 13);
    return *this;
}

std::vector<uint8_t> TokenWriter::finish() const
{
    // 27 bits give a pad of 5; the outer remainder turns 8 into 0 when the last byte is full.
    return finishWithPad((8 - bits_ % 8) % 8);
}

std::vector<uint8_t> TokenWriter::finishWithPad(uint32_t pad) const
{
    // A copy without the spare byte takes the pad, so more tokens can still follow.
    std::vector<uint8_t> out(bytes_.begin(), bytes_.begin() + (bits_ + 7) / 8);
    BitStream stream(out.data());
    stream.writeBits(pad, 3);
    return out;
}

void writeFileMakingFolders(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    // With ec, a failed folder creation does not throw, and the write is still tried.
    std::filesystem::create_directories(path.parent_path(), ec);
    writeFileBytes(path.string(), std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> readFileVector(const std::filesystem::path& path)
{
    const std::string bytes = readFileBytes(path.string());
    return {bytes.begin(), bytes.end()};
}
