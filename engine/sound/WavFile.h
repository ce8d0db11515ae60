// Reads the PCM format and finds the samples of a WAV file held in memory.
// Only what the sound buffer needs; anything else is a failed load.
#pragma once

#include <cstddef>
#include <cstdint>

struct WavFile {
    int16_t channels = 0;
    uint32_t sampleRate = 0;
    int16_t bitsPerSample = 0;
    const uint8_t* samples = nullptr;  // inside the parsed bytes
    uint32_t sampleBytes = 0;

    // False unless the bytes are "RIFF" ... "WAVE" with a PCM "fmt " chunk at
    // offset 12 that fits in the file, a non-zero block alignment and a
    // "data" chunk. A data chunk claiming more than the file holds is cut to
    // the bytes present.
    static bool parse(const uint8_t* data, size_t size, WavFile& out);
};
