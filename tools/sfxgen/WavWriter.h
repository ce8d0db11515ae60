// Writes 16-bit PCM mono WAV files in the canonical layout: a 16-byte
// format chunk, so the data chunk's header starts at byte 36.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

std::vector<uint8_t> encodeWav16Mono(const std::vector<int16_t>& samples, uint32_t sampleRate);
// Creates the file's folders; false when anything fails.
bool writeWav16Mono(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate);

} // namespace sfx
