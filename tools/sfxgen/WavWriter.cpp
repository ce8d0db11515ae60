/*
 * Builds the whole WAV file in memory, header first, then hands the bytes to the shared file
 * writer.
 */
#include "tools/sfxgen/WavWriter.h"

#include "tools/bytes/ByteWriter.h"
#include "tools/imagekit/OutputFile.h"

namespace sfx {

std::vector<uint8_t> encodeWav16Mono(const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    ByteWriter out;
    out.reserve(44 + dataBytes + 1);
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, a size of
    // 236 and a 244-byte file.
    out.raw("RIFF").u32(36 + dataBytes + (dataBytes & 1)).raw("WAVE");
    out.raw("fmt ").u32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.u32(sampleRate).u32(sampleRate * 2).u16(2).u16(16);
    out.raw("data").u32(dataBytes);
    for (int16_t s : samples) {
        out.u16(static_cast<uint16_t>(s));
    }
    return out.take();
}

bool writeWav16Mono(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    return imagekit::writeOutputFile(path, encodeWav16Mono(samples, sampleRate));
}

} // namespace sfx
