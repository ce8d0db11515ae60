// Builds small PCM buffers for the mixer tests.
#pragma once

#include "host/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace audiotest {

inline host::SoundBufferDesc pcmDesc(uint16_t bits, uint16_t channels, uint32_t rate, uint32_t frames)
{
    host::SoundBufferDesc desc;
    desc.flags = host::SoundCapsAll;
    desc.format.formatTag = host::WaveFormatPcm;
    desc.format.channels = channels;
    desc.format.samplesPerSecond = rate;
    desc.format.bitsPerSample = bits;
    desc.format.blockAlign = static_cast<uint16_t>(bits * channels / 8);
    desc.format.averageBytesPerSecond = desc.format.blockAlign * rate;
    desc.bufferBytes = frames * desc.format.blockAlign;
    return desc;
}

// sample(frame, channel) in [-1, 1), stored as the format's integers.
inline std::unique_ptr<host::SoundBuffer> makeBuffer(
    host::AudioDevice& device, uint16_t bits, uint16_t channels, uint32_t rate, uint32_t frames,
    const std::function<float(uint32_t, uint32_t)>& sample)
{
    std::unique_ptr<host::SoundBuffer> buffer;
    EXPECT_EQ(device.createSoundBuffer(pcmDesc(bits, channels, rate, frames), buffer), host::AudioResult::Ok);
    if (!buffer) {
        return nullptr;
    }
    uint8_t* region = nullptr;
    uint32_t bytes = 0;
    EXPECT_EQ(buffer->lock(region, bytes), host::AudioResult::Ok);
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint32_t c = 0; c < channels; ++c) {
            const float s = sample(f, c);
            const size_t at = static_cast<size_t>(f) * channels + c;
            if (bits == 8) {
                region[at] = static_cast<uint8_t>(128 + static_cast<int>(s * 128.0f));
            } else {
                const auto v = static_cast<int16_t>(s * 32768.0f);
                std::memcpy(region + at * 2, &v, 2);
            }
        }
    }
    EXPECT_EQ(buffer->unlock(region, bytes), host::AudioResult::Ok);
    return buffer;
}

inline std::unique_ptr<host::SoundBuffer> constantBuffer(host::AudioDevice& device, float value,
                                                         uint32_t frames = 1000)
{
    return makeBuffer(device, 16, 1, 48000, frames, [value](uint32_t, uint32_t) { return value; });
}

} // namespace audiotest
