#include "engine/io/Decompress.h"

#include "engine/io/BitStream.h"

#include <cstring>

namespace {

// inputStart: byte offset of the input from the output's start when decoding
// in place, or null when the two are apart.
bool decode(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t count,
            const uint64_t* inputStart, uint32_t& produced)
{
    produced = 0;
    if (count == 0) {
        return false;
    }
    BitStream stream(input);
    const uint32_t pad = stream.readByte(LzCoding::kPadBits);
    const uint64_t end = static_cast<uint64_t>(count) * 8 - pad;
    if (end < LzCoding::kPadBits) {
        return false;
    }
    uint64_t position = LzCoding::kPadBits;
    // Output bytes may only cover input bits already read.
    const auto overtakes = [&](uint64_t outputEnd) {
        return inputStart != nullptr && outputEnd * 8 > *inputStart * 8 + position;
    };

    uint32_t written = 0;
    while (position < end) {
        if (stream.getPosition() >= BitStream::kRebaseBits) {
            stream.rebase();
        }
        if (end - position < LzCoding::kRunHeaderBits) {
            return false;
        }
        if (stream.readBit()) {
            if (end - position < LzCoding::kCopyBits) {
                return false;
            }
            const uint32_t length = stream.readUnsigned(LzCoding::kLengthBits) + LzCoding::kMinCopyLength;
            const uint32_t distance = stream.readUnsigned(LzCoding::kDistanceBits) + 1;
            position += LzCoding::kCopyBits;
            if (distance > written || length > capacity - written || overtakes(written + length)) {
                return false;
            }
            uint8_t* to = output + written;
            const uint8_t* from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                // Overlapping source: each byte may be one just written.
                for (uint32_t i = 0; i < length; ++i) {
                    to[i] = from[i];
                }
            }
            written += length;
        } else {
            const uint32_t run = stream.readUnsigned(LzCoding::kCountBits) + 1;
            position += LzCoding::kRunHeaderBits;
            if (end - position < static_cast<uint64_t>(run) * 8 || run > capacity - written ||
                overtakes(written)) {
                return false;
            }
            for (uint32_t i = 0; i < run; ++i) {
                output[written + i] = stream.readU8();
            }
            position += static_cast<uint64_t>(run) * 8;
            written += run;
        }
        produced = written;
    }
    return true;
}

} // namespace

bool decompress(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t count,
                uint32_t& produced)
{
    return decode(output, capacity, input, count, nullptr, produced);
}

bool decompressInPlace(uint8_t* buffer, uint32_t workSize, uint32_t storedSize, uint32_t capacity,
                       uint32_t& produced)
{
    produced = 0;
    if (storedSize > workSize) {
        return false;
    }
    const uint64_t inputStart = workSize - storedSize;
    return decode(buffer, capacity, buffer + inputStart, storedSize, &inputStart, produced);
}
