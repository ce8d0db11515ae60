// Bit reader and writer over a caller-owned byte buffer, least significant
// bit first. The one serialiser of the game: settings, save file, file lists
// and archive decompression all share its bit order. It never checks bounds;
// every caller checks sizes before it reads or writes.
#pragma once

#include <cstdint>

class BitStream {
public:
    explicit BitStream(uint8_t* buffer) : buffer_(buffer) {}
    // Read-only use over const data; writing through such a stream is a bug.
    explicit BitStream(const uint8_t* buffer) : buffer_(const_cast<uint8_t*>(buffer)) {}

    // Where long coders rebase: small enough that ordinary tests cross it.
    static constexpr int32_t kRebaseBits = 1 << 20;

    int32_t getPosition() const { return position_; }
    void setPosition(int32_t bit) { position_ = bit; }
    // Moves the buffer start to the byte holding the position, keeping the
    // 32-bit position small on long streams. Returns the bytes moved.
    uint32_t rebase();

    void readBitsToBuffer(uint8_t* destination, uint32_t n);
    bool readBit();
    uint32_t readUnsigned(uint32_t n);
    uint32_t readU32() { return readUnsigned(32); }
    uint8_t readByte(uint32_t n);
    uint8_t readU8() { return readByte(8); }

    void writeBitsFromBuffer(const uint8_t* source, uint32_t n);
    void writeBit(bool flag);
    void writeUnsigned(uint32_t value, uint32_t n);
    void writeBits(uint32_t value, uint32_t n) { writeUnsigned(value, n); }
    void writeU8(uint8_t value) { writeUnsigned(value, 8); }
    void writeU32(uint32_t value) { writeUnsigned(value, 32); }

private:
    uint8_t* buffer_;
    int32_t position_ = 0;
};

int16_t readInt16LE(const uint8_t* p);
uint32_t readUInt32LE(const uint8_t* p);
