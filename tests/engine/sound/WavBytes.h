// Builds WAV files byte by byte, so a test can damage exactly one field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavtest {

class WavBytes {
public:
    WavBytes& u16(uint16_t v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    WavBytes& u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v));
        return u16(static_cast<uint16_t>(v >> 16));
    }
    WavBytes& id(const char* four)
    {
        bytes.insert(bytes.end(), four, four + 4);
        return *this;
    }
    WavBytes& raw(const std::vector<uint8_t>& data)
    {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    WavBytes& riff() { return id("RIFF").u32(0).id("WAVE"); }  // RIFF size is never read
    WavBytes& fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, uint32_t chunkBytes = 16)
    {
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        id("fmt ").u32(chunkBytes).u16(tag).u16(channels).u32(rate).u32(align * rate).u16(align).u16(bits);
        bytes.resize(bytes.size() + (chunkBytes > 16 ? chunkBytes - 16 : 0));
        return *this;
    }
    // A chunk with its pad byte when odd; claimed defaults to the real size.
    WavBytes& chunk(const char* four, const std::vector<uint8_t>& data, int64_t claimed = -1)
    {
        id(four).u32(claimed < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(claimed));
        raw(data);
        if (data.size() % 2 == 1 && claimed < 0) {
            bytes.push_back(0);
        }
        return *this;
    }

    std::vector<uint8_t> bytes;
};

// 16-bit mono samples, little-endian.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples) {
        out.push_back(static_cast<uint8_t>(s));
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return out;
}

// The canonical 44-byte-header file.
inline std::vector<uint8_t> canonical(uint16_t channels, uint32_t rate, uint16_t bits,
                                      const std::vector<uint8_t>& samples)
{
    return WavBytes().riff().fmt(channels, rate, bits).chunk("data", samples).bytes;
}

} // namespace wavtest
