/*
 * Appends each value to the end of one byte vector and returns the writer, so chained calls give
 * the file's bytes in order.
 */
#include "tools/bytes/ByteWriter.h"

ByteWriter& ByteWriter::u8(uint8_t value)
{
    bytes_.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::u16(uint16_t value)
{
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

// Low half first: 0x11223344 is stored as 44 33 22 11.
ByteWriter& ByteWriter::u32(uint32_t value)
{
    u16(static_cast<uint16_t>(value));
    return u16(static_cast<uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::raw(std::string_view text)
{
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ByteWriter& ByteWriter::raw(std::span<const uint8_t> data)
{
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
}

ByteWriter& ByteWriter::zeros(size_t count)
{
    bytes_.resize(bytes_.size() + count, 0);
    return *this;
}
