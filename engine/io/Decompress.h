// Decoder of the archive's LZ77-style coding. The stream, read least
// significant bit first, is a 3-bit pad count followed by tokens up to bit
// count x 8 - pad:
//   1, length - 4 (7 bits), distance - 1 (13 bits): copy from behind the output
//   0, count - 1 (7 bits), count bytes: a literal run
// Damaged data is refused, never followed: a token past the end, a copy
// reaching before the output, output beyond the capacity.
#pragma once

#include <cstdint>

// The token fields, shared by the decoder, the archive's size checks and the
// archive tool's encoder.
struct LzCoding {
    static constexpr uint32_t kPadBits = 3;
    static constexpr uint32_t kLengthBits = 7;
    static constexpr uint32_t kDistanceBits = 13;
    static constexpr uint32_t kCountBits = 7;
    static constexpr uint32_t kCopyBits = 1 + kLengthBits + kDistanceBits;
    static constexpr uint32_t kRunHeaderBits = 1 + kCountBits;
    static constexpr uint32_t kMinCopyLength = 4;
    static constexpr uint32_t kMaxCopyLength = kMinCopyLength + (1u << kLengthBits) - 1;
    static constexpr uint32_t kMaxDistance = 1u << kDistanceBits;
    static constexpr uint32_t kMaxRun = 1u << kCountBits;

    // The most bytes storedSize coded bytes can decode to: every token after
    // the pad count a longest copy.
    static constexpr uint64_t largestDecodable(uint32_t storedSize)
    {
        const uint64_t bits = static_cast<uint64_t>(storedSize) * 8;
        return bits < kPadBits ? 0 : (bits - kPadBits) / kCopyBits * kMaxCopyLength;
    }
};

// Decodes `count` bytes at `input` into `output`, writing at most `capacity`
// bytes. The two must not overlap (use decompressInPlace for that). Returns
// false for damaged data; `produced` is the number of bytes decoded either
// way. Bytes after those, up to the capacity, may have been used as scratch.
bool decompress(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t count,
                uint32_t& produced);

// The archive's in-place form: the `storedSize` compressed bytes lie at the end
// of the work area, at buffer + workSize - storedSize, and decode to the
// buffer's start, at most `capacity` bytes. The buffer holds at least
// max(workSize, capacity) bytes. A token whose output would reach a byte of
// input not yet read is refused before anything of it is written; scratch
// writes stay behind the input still to be read too.
bool decompressInPlace(uint8_t* buffer, uint32_t workSize, uint32_t storedSize, uint32_t capacity,
                       uint32_t& produced);
