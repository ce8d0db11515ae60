// Builds WAV files byte by byte, so a test can damage exactly one field.
#pragma once

#include "tools/bytes/ByteWriter.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace wavtest {

class WavBytes {
public:
    WavBytes& u16(uint16_t v)
    {
        out_.u16(v);
        return *this;
    }
    WavBytes& u32(uint32_t v)
    {
        out_.u32(v);
        return *this;
    }
    WavBytes& id(const char* four)
    {
        out_.raw(std::string_view(four, 4));
        return *this;
    }
    WavBytes& raw(const std::vector<uint8_t>& data)
    {
        out_.raw(data);
        return *this;
    }
    WavBytes& riff() { return id("RIFF").u32(0).id("WAVE"); }  // RIFF size is never read
    WavBytes& fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, uint32_t chunkBytes = 16)
    {
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        id("fmt ").u32(chunkBytes).u16(tag).u16(channels).u32(rate).u32(align * rate).u16(align).u16(bits);
        out_.zeros(chunkBytes > 16 ? chunkBytes - 16 : 0);
        return *this;
    }
    // A chunk with its pad byte when odd; claimed defaults to the real size.
    WavBytes& chunk(const char* four, const std::vector<uint8_t>& data, int64_t claimed = -1)
    {
        id(four).u32(claimed < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(claimed));
        raw(data);
        if (data.size() % 2 == 1 && claimed < 0) {
            out_.u8(0);
        }
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return out_.bytes(); }

private:
    ByteWriter out_;
};

// 16-bit mono samples, little-endian.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples)
{
    ByteWriter out;
    for (int16_t s : samples) {
        out.u16(static_cast<uint16_t>(s));
    }
    return out.take();
}

// The canonical 44-byte-header file.
inline std::vector<uint8_t> canonical(uint16_t channels, uint32_t rate, uint16_t bits,
                                      const std::vector<uint8_t>& samples)
{
    return WavBytes().riff().fmt(channels, rate, bits).chunk("data", samples).bytes();
}

} // namespace wavtest
