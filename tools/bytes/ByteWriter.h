// Builds a little-endian binary file byte by byte. Every field is written as
// given, so a test can build exactly the damage it means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    ByteWriter() = default;
    // Appends to bytes already made.
    explicit ByteWriter(std::vector<uint8_t> start) : bytes_(std::move(start)) {}

    ByteWriter& u8(uint8_t value);
    ByteWriter& u16(uint16_t value);
    ByteWriter& u32(uint32_t value);
    // The bytes as they are: a tag such as "RIFF", a text, a block of data.
    ByteWriter& raw(std::string_view text);
    ByteWriter& raw(std::span<const uint8_t> data);
    // Zero bytes.
    ByteWriter& zeros(size_t count);

    void reserve(size_t count) { bytes_.reserve(count); }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
