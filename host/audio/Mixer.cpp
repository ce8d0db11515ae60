/*
 * Adds the playing voices into one float block: mix clears the block, lets mixVoice add one voice
 * at a time, then clamps the sum. Position and play state live in the voice, so a sound continues
 * across passes from where the last one stopped. Nothing here takes the lock; callers hold it
 * around attach, detach and mix.
 */
#include "host/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Scales PCM to floats from -1 to just under 1. Unsigned 8-bit silence is 128, so 0 gives -1 and
// 255 about 0.992; 16-bit samples are read low byte first, so bytes 00 40 give 16384 / 32768 =
// 0.5.
float sampleAt(const SampleMemory& memory, uint32_t frame, uint32_t channel)
{
    const uint32_t channels = memory.format.channels;
    if (memory.format.bitsPerSample == 8) {
        const uint8_t value = memory.bytes[static_cast<size_t>(frame) * channels + channel];
        return (static_cast<float>(value) - 128.0f) / 128.0f;
    }
    const size_t at = (static_cast<size_t>(frame) * channels + channel) * 2;
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(
        memory.bytes[at] | (static_cast<uint16_t>(memory.bytes[at + 1]) << 8)));
    return static_cast<float>(value) / 32768.0f;
}

} // namespace

Mixer::Mixer(uint32_t outputRate, uint32_t outputChannels, std::unique_ptr<MixerLock> lock)
    : outputRate_(outputRate), outputChannels_(outputChannels), lock_(std::move(lock))
{
}

void Mixer::attach(std::shared_ptr<MixerVoice> voice)
{
    voices_.push_back(std::move(voice));
}

void Mixer::detach(const MixerVoice* voice)
{
    std::erase_if(voices_, [voice](const auto& v) { return v.get() == voice; });
}

float Mixer::gainFromVolume(int32_t volume)
{
    if (volume <= SoundVolumeMin) {
        return 0.0f;
    }
    if (volume >= SoundVolumeMax) {
        return 1.0f;
    }
    // A volume of -2000 (20 dB down) gives a gain of 0.1.
    return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

void Mixer::mix(float* out, uint32_t frames)
{
    std::fill(out, out + static_cast<size_t>(frames) * outputChannels_, 0.0f);
    for (const auto& voice : voices_) {
        if (voice->playing) {
            mixVoice(*voice, out, frames);
        }
    }
    // Clamping waits until all voices are in, so loud voices of opposite sign can still cancel.
    for (size_t i = 0; i < static_cast<size_t>(frames) * outputChannels_; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void Mixer::mixVoice(MixerVoice& voice, float* out, uint32_t frames) const
{
    const SampleMemory& memory = *voice.memory;
    const uint32_t sourceFrames = memory.frameCount;
    const uint32_t sourceChannels = memory.format.channels;
    const uint64_t rate = outputRate_;
    const uint64_t end = static_cast<uint64_t>(sourceFrames) * rate;
    const float gain = voice.gain;
    // An empty sound would make end 0 and the modulo below a division by zero.
    if (sourceFrames == 0) {
        voice.playing = false;
        return;
    }
    for (uint32_t k = 0; k < frames; ++k) {
        if (voice.position >= end) {
            if (!voice.looping) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            // The remainder keeps the fraction by which the voice overshot its end, so the loop
            // stays in step.
            voice.position %= end;
        }
        // At 22050 Hz into 48000 Hz, the fourth output frame has position 66150: source frame 1,
        // with t = 18150 / 48000, about 0.38.
        const auto frame = static_cast<uint32_t>(voice.position / rate);
        const float t = static_cast<float>(voice.position % rate) / static_cast<float>(rate);
        // Past the last frame a looping voice blends into its first frame;
        // a one-shot holds its last.
        uint32_t next = frame + 1;
        if (next >= sourceFrames) {
            next = voice.looping ? 0 : frame;
        }
        float left = 0.0f;
        float right = 0.0f;
        for (uint32_t c = 0; c < sourceChannels; ++c) {
            const float a = sampleAt(memory, frame, c);
            const float b = sampleAt(memory, next, c);
            const float s = a + (b - a) * t;
            (c == 0 ? left : right) = s;
        }
        if (sourceChannels == 1) {
            right = left;
        }
        float* o = out + static_cast<size_t>(k) * outputChannels_;
        if (outputChannels_ == 1) {
            o[0] += (left + right) * 0.5f * gain;
        } else {
            o[0] += left * gain;
            o[1] += right * gain;
        }
        voice.position += memory.format.samplesPerSecond;
        if (voice.position >= end && !voice.looping) {
            // Stopped as soon as the last frame is out, not a pass later.
            voice.playing = false;
            voice.position = 0;
            return;
        }
    }
}

} // namespace host
