// The archive coding decoded one bit and one byte at a time, with the checks
// in the order the fast decoder must keep: the model the tests and the fuzz
// target hold it to, accepting and refusing exactly the same streams. Header
// only, so the fuzz targets (which link no test library) can use it too.
#pragma once

#include "engine/io/Decompress.h"

#include <cstdint>

namespace plain {

// inputStart: byte offset of the input from the output's start when decoding
// in place (the input then lies inside `output`), or negative when apart.
inline bool decode(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t count, int64_t inputStart,
                   uint32_t& produced)
{
    produced = 0;
    if (count == 0) {
        return false;
    }
    uint64_t position = 0;
    const auto read = [&](uint32_t bits) {
        uint32_t value = 0;
        for (uint32_t i = 0; i < bits; ++i, ++position) {
            value |= static_cast<uint32_t>((input[position / 8] >> (position % 8)) & 1u) << i;
        }
        return value;
    };
    const uint32_t pad = read(LzCoding::kPadBits);
    const uint64_t end = uint64_t{count} * 8 - pad;
    if (end < LzCoding::kPadBits) {
        return false;
    }
    const auto overtakes = [&](uint64_t outputEnd) {
        return inputStart >= 0 && outputEnd * 8 > static_cast<uint64_t>(inputStart) * 8 + position;
    };
    uint32_t written = 0;
    while (position < end) {
        if (end - position < LzCoding::kRunHeaderBits) {
            return false;
        }
        const uint64_t left = end - position;
        if (read(1) != 0) {
            if (left < LzCoding::kCopyBits) {
                return false;
            }
            const uint32_t length = read(LzCoding::kLengthBits) + LzCoding::kMinCopyLength;
            const uint32_t distance = read(LzCoding::kDistanceBits) + 1;
            if (distance > written || length > capacity - written || overtakes(written + length)) {
                return false;
            }
            for (uint32_t i = 0; i < length; ++i, ++written) {
                output[written] = output[written - distance];
            }
        } else {
            const uint32_t run = read(LzCoding::kCountBits) + 1;
            if (end - position < uint64_t{run} * 8 || run > capacity - written || overtakes(written)) {
                return false;
            }
            for (uint32_t i = 0; i < run; ++i, ++written) {
                output[written] = static_cast<uint8_t>(read(8));
            }
        }
        produced = written;
    }
    return true;
}

} // namespace plain
