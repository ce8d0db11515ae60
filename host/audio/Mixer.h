// Our software mixer: sums every playing voice into float frames at the
// output rate, resampling each voice's PCM by linear interpolation.
//
// Every change to voice state and every mix pass happens under the mixer's
// lock. A voice owns its sample memory through a shared pointer, so memory
// outlives every voice that can still read it, whatever order the engine
// releases buffers in.
#pragma once

#include "host/audio/AudioFormat.h"
#include "host/audio/MixerLock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

// PCM shared by a buffer and its duplicates.
struct SampleMemory {
    std::vector<uint8_t> bytes;
    WaveFormat format;
    uint32_t frameCount = 0;  // whole frames in bytes
    uint32_t id = 0;
};

// One buffer's play state.
struct MixerVoice {
    std::shared_ptr<SampleMemory> memory;
    // Play position in source frames times the output rate: integer steps of
    // the source rate keep long sounds exact.
    uint64_t position = 0;
    float gain = 1.0f;
    bool playing = false;
    bool looping = false;
};

class Mixer {
public:
    Mixer(uint32_t outputRate, uint32_t outputChannels, std::unique_ptr<MixerLock> lock);

    uint32_t outputRate() const { return outputRate_; }
    uint32_t outputChannels() const { return outputChannels_; }

    // BasicLockable, so std::lock_guard<Mixer> works.
    void lock() { lock_->lock(); }
    void unlock() { lock_->unlock(); }

    // Both with the lock held.
    void attach(std::shared_ptr<MixerVoice> voice);
    void detach(const MixerVoice* voice);

    // Fills frames x outputChannels floats in [-1, 1]. With the lock held.
    void mix(float* out, uint32_t frames);

    size_t voiceCount() const { return voices_.size(); }

    // 10^(volume / 2000); the minimum volume is exact silence.
    static float gainFromVolume(int32_t volume);

private:
    void mixVoice(MixerVoice& voice, float* out, uint32_t frames) const;

    uint32_t outputRate_;
    uint32_t outputChannels_;
    std::unique_ptr<MixerLock> lock_;
    std::vector<std::shared_ptr<MixerVoice>> voices_;
};

} // namespace host
