#include "tools/sfxgen/WavWriter.h"

#include "tools/imagekit/OutputFile.h"

namespace sfx {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void putId(std::vector<uint8_t>& out, const char* id)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(id[i]));
    }
}

} // namespace

std::vector<uint8_t> encodeWav16Mono(const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    putId(out, "RIFF");
    put32(out, 36 + dataBytes + (dataBytes & 1));
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    putId(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) {
        put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

bool writeWav16Mono(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    return imagekit::writeOutputFile(path, encodeWav16Mono(samples, sampleRate));
}

} // namespace sfx
