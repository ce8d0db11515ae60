/*
 * Walks the chunks of a WAV in memory and reports its format and where its samples lie, copying
 * nothing. The result is cleared first and filled only when the data chunk is found, so a failed
 * parse leaves defaults. The sample pointer is valid only as long as the caller's bytes.
 */
#include "engine/sound/WavFile.h"

#include "engine/io/BitStream.h"
#include "host/audio/AudioFormat.h"

#include <cstring>

namespace {

constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FormatOffset = 12;
constexpr size_t PcmFormatBytes = 16;

bool hasId(const uint8_t* at, const char* id)
{
    return std::memcmp(at, id, 4) == 0;
}

} // namespace

bool WavFile::parse(const uint8_t* data, size_t size, WavFile& out)
{
    out = WavFile{};
    // The minimum is 12 + 8 + 16 = 36 bytes, which covers the fixed-offset reads below.
    if (data == nullptr || size < FormatOffset + ChunkHeaderBytes + PcmFormatBytes) {
        return false;
    }
    if (!hasId(data, "RIFF") || !hasId(data + 8, "WAVE") || !hasId(data + FormatOffset, "fmt ")) {
        return false;
    }
    // 64-bit offsets: no chunk size can wrap the walk around.
    const uint64_t formatBytes = readUInt32LE(data + FormatOffset + 4);
    const uint64_t formatEnd = FormatOffset + ChunkHeaderBytes + formatBytes;
    if (formatBytes < PcmFormatBytes || formatEnd > size) {
        return false;
    }
    const uint8_t* format = data + FormatOffset + ChunkHeaderBytes;
    if (static_cast<uint16_t>(readInt16LE(format)) != host::WaveFormatPcm) {
        return false;
    }
    const int16_t channels = readInt16LE(format + 2);
    const uint32_t rate = readUInt32LE(format + 4);
    const int16_t bits = readInt16LE(format + 14);
    // The last test rejects frames under one byte: 4-bit mono gives 4 / 8 = 0.
    if (channels <= 0 || bits <= 0 || rate == 0 || bits * channels / 8 == 0) {
        return false;
    }

    // Chunks start at even offsets: a 17-byte format chunk ends at 37, so the next starts at 38.
    uint64_t at = formatEnd + (formatBytes & 1);
    while (at + ChunkHeaderBytes <= size) {
        const uint64_t chunkBytes = readUInt32LE(data + at + 4);
        if (hasId(data + at, "data")) {
            const uint64_t start = at + ChunkHeaderBytes;
            const uint64_t present = size - start;
            out.channels = channels;
            out.sampleRate = rate;
            out.bitsPerSample = bits;
            out.samples = data + start;
            out.sampleBytes = static_cast<uint32_t>(chunkBytes < present ? chunkBytes : present);
            return true;
        }
        // Moves on by at least 8 bytes, so the walk ends even with empty chunks.
        at += ChunkHeaderBytes + chunkBytes + (chunkBytes & 1);
    }
    return false;
}
