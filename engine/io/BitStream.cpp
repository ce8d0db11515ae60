/*
 * Moves values in and out of a byte buffer one bit at a time. Readers and writers share position_,
 * counted in bits from buffer_, and move it on as they go, so data must be read with the same
 * widths and order it was written in.
 */
#include "engine/io/BitStream.h"

namespace {

// Bit 10 is bit 2 of byte 1: 10 >> 3 is 1 and 10 & 7 is 2.
bool getBit(const uint8_t* bytes, uint32_t bit)
{
    return (bytes[bit >> 3] >> (bit & 7)) & 1u;
}

// Clears as well as sets, so the buffer need not be zeroed first.
void putBit(uint8_t* bytes, uint32_t bit, bool value)
{
    const uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
    if (value) {
        bytes[bit >> 3] = static_cast<uint8_t>(bytes[bit >> 3] | mask);
    } else {
        bytes[bit >> 3] = static_cast<uint8_t>(bytes[bit >> 3] & ~mask);
    }
}

} // namespace

// Position 8195 moves buffer_ on by 1024 bytes and leaves 3. Later setPosition calls count from
// the new start.
uint32_t BitStream::rebase()
{
    const auto bytes = static_cast<uint32_t>(position_ / 8);
    buffer_ += bytes;
    position_ %= 8;
    return bytes;
}

void BitStream::readBitsToBuffer(uint8_t* destination, uint32_t n)
{
    const auto start = static_cast<uint32_t>(position_);
    for (uint32_t k = 0; k < n; ++k) {
        putBit(destination, k, getBit(buffer_, start + k));
    }
    position_ += static_cast<int32_t>(n);
}

bool BitStream::readBit()
{
    const bool bit = getBit(buffer_, static_cast<uint32_t>(position_));
    ++position_;
    return bit;
}

uint32_t BitStream::readUnsigned(uint32_t n)
{
    const auto start = static_cast<uint32_t>(position_);
    uint32_t value = 0;
    // Stops at 32 because a wider shift is undefined; the position still moves by the full n.
    for (uint32_t k = 0; k < n && k < 32; ++k) {
        value |= static_cast<uint32_t>(getBit(buffer_, start + k)) << k;
    }
    position_ += static_cast<int32_t>(n);
    return value;
}

uint8_t BitStream::readByte(uint32_t n)
{
    return static_cast<uint8_t>(readUnsigned(n > 8 ? 8 : n));
}

void BitStream::writeBitsFromBuffer(const uint8_t* source, uint32_t n)
{
    const auto start = static_cast<uint32_t>(position_);
    for (uint32_t k = 0; k < n; ++k) {
        putBit(buffer_, start + k, getBit(source, k));
    }
    position_ += static_cast<int32_t>(n);
}

void BitStream::writeBit(bool flag)
{
    putBit(buffer_, static_cast<uint32_t>(position_), flag);
    ++position_;
}

void BitStream::writeUnsigned(uint32_t value, uint32_t n)
{
    const auto start = static_cast<uint32_t>(position_);
    // Bits past 32 are skipped, not cleared, so they keep what the buffer held.
    for (uint32_t k = 0; k < n && k < 32; ++k) {
        putBit(buffer_, start + k, (value >> k) & 1u);
    }
    position_ += static_cast<int32_t>(n);
}

// The bytes FE FF give 0xFFFE, which becomes -2.
int16_t readInt16LE(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

uint32_t readUInt32LE(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
