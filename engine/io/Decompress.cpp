#include "engine/io/Decompress.h"

#include <bit>
#include <cstring>

namespace {

uint64_t load64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap64(v);
    }
    return v;
}

// The low `n` bytes of v, in stream order.
void storeLow(uint8_t* to, uint64_t v, size_t n)
{
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap64(v);
    }
    std::memcpy(to, &v, n);
}

// The stream through a 64-bit buffer, least significant bit first, refilled
// a word at a time. The callers check every token against the stream's end
// before taking it, so a refill never needs to say it ran out. Bits above
// `avail` are the next stream bits or zero, so refilling over them with OR
// changes nothing.
class BitReader {
public:
    BitReader(const uint8_t* input, uint32_t count) : in_(input), size_(count) {}

    // At least 57 bits, or every bit left.
    void refill()
    {
        if (next_ + 8 <= size_) {
            bits_ |= load64(in_ + next_) << avail_;
            next_ += (63 - avail_) >> 3;
            avail_ |= 56;
            return;
        }
        while (avail_ <= 56 && next_ < size_) {
            bits_ |= static_cast<uint64_t>(in_[next_++]) << avail_;
            avail_ += 8;
        }
    }
    uint64_t peek() const { return bits_; }
    void consume(uint32_t n)
    {
        bits_ >>= n;
        avail_ -= n;
    }

private:
    const uint8_t* in_;
    uint64_t size_;
    uint64_t bits_ = 0;
    uint64_t next_ = 0;  // next byte to load
    uint32_t avail_ = 0;
};

constexpr uint32_t kLengthMask = (1u << LzCoding::kLengthBits) - 1;
constexpr uint32_t kDistanceMask = (1u << LzCoding::kDistanceBits) - 1;
constexpr uint32_t kCountMask = (1u << LzCoding::kCountBits) - 1;
// The widest move of a copy; a copy that may write this far past its end
// takes the wide path.
constexpr uint32_t kWide = 16;

// A copy of `length` bytes from `distance` behind `to`, each byte as if
// copied one at a time (the source may overlap the bytes being written). It
// may write up to kWide - 1 bytes past the end, which the caller allows.
void copyWide(uint8_t* to, uint32_t distance, uint32_t length)
{
    const uint8_t* from = to - distance;
    if (distance >= kWide) {
        // Each move reads only bytes before the ones it writes.
        for (uint32_t i = 0; i < length; i += kWide) {
            std::memcpy(to + i, from + i, kWide);
        }
    } else if (distance >= 8) {
        for (uint32_t i = 0; i < length; i += 8) {
            std::memcpy(to + i, from + i, 8);
        }
    } else if (distance == 1) {
        std::memset(to, *from, length);
    } else {
        // The repeating pattern written a whole number of periods at a time.
        uint8_t pattern[kWide];
        for (uint32_t i = 0; i < kWide; ++i) {
            pattern[i] = from[i % distance];
        }
        const uint32_t step = kWide - kWide % distance;
        for (uint32_t i = 0; i < length; i += step) {
            std::memcpy(to + i, pattern, kWide);
        }
    }
}

// inputStart: byte offset of the input from the output's start when decoding
// in place, or null when the two are apart.
bool decode(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t count,
            const uint64_t* inputStart, uint32_t& produced)
{
    produced = 0;
    if (count == 0) {
        return false;
    }
    BitReader stream(input, count);
    stream.refill();
    const auto pad = static_cast<uint32_t>(stream.peek() & ((1u << LzCoding::kPadBits) - 1));
    stream.consume(LzCoding::kPadBits);
    const uint64_t end = static_cast<uint64_t>(count) * 8 - pad;
    if (end < LzCoding::kPadBits) {
        return false;
    }
    uint64_t position = LzCoding::kPadBits;
    // Output bytes may only cover input bits already read.
    const auto overtakes = [&](uint64_t outputEnd) {
        return inputStart != nullptr && outputEnd * 8 > *inputStart * 8 + position;
    };
    // How far output may be written now, spare bytes of a wide copy
    // included: the capacity, and in place the input still to be read,
    // some of which the reader may not have loaded yet.
    const auto writableEnd = [&]() -> uint64_t {
        if (inputStart == nullptr) {
            return capacity;
        }
        const uint64_t unread = *inputStart + position / 8;
        return unread < capacity ? unread : capacity;
    };

    uint32_t written = 0;
    while (position < end) {
        if (end - position < LzCoding::kRunHeaderBits) {
            return false;
        }
        stream.refill();
        const uint64_t header = stream.peek();
        if ((header & 1) != 0) {
            if (end - position < LzCoding::kCopyBits) {
                return false;
            }
            stream.consume(LzCoding::kCopyBits);
            const uint32_t length = static_cast<uint32_t>((header >> 1) & kLengthMask) + LzCoding::kMinCopyLength;
            const uint32_t distance =
                static_cast<uint32_t>((header >> (1 + LzCoding::kLengthBits)) & kDistanceMask) + 1;
            position += LzCoding::kCopyBits;
            if (distance > written || length > capacity - written || overtakes(written + length)) {
                return false;
            }
            uint8_t* to = output + written;
            const uint8_t* from = to - distance;
            if (writableEnd() - written >= uint64_t{length} + kWide - 1) {
                copyWide(to, distance, length);
            } else if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                for (uint32_t i = 0; i < length; ++i) {
                    to[i] = from[i];
                }
            }
            written += length;
        } else {
            const uint32_t run = static_cast<uint32_t>((header >> 1) & kCountMask) + 1;
            stream.consume(LzCoding::kRunHeaderBits);
            position += LzCoding::kRunHeaderBits;
            if (end - position < static_cast<uint64_t>(run) * 8 || run > capacity - written ||
                overtakes(written)) {
                return false;
            }
            // Seven bytes a refill. Exactly the run's bytes are written, so
            // in place the output stays behind every byte still to be loaded.
            uint8_t* to = output + written;
            uint32_t left = run;
            while (left >= 7) {
                stream.refill();
                storeLow(to, stream.peek(), 7);
                stream.consume(56);
                to += 7;
                left -= 7;
            }
            if (left > 0) {
                stream.refill();
                storeLow(to, stream.peek(), left);
                stream.consume(8 * left);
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
