// A secondary sound buffer: PCM in its file's own format, with its own play
// position, loop flag and volume. A duplicate shares the original's sample
// memory. Made by AudioDevice; destroying one stops it.
#pragma once

#include "host/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

class Mixer;
struct MixerVoice;
struct SampleMemory;

class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // The whole buffer for writing; the bytes reach the shared memory (and
    // every duplicate) at unlock.
    AudioResult lock(uint8_t*& region, uint32_t& bytes);
    AudioResult unlock(uint8_t* region, uint32_t bytes);

    AudioResult setCurrentPosition(uint32_t byteOffset);
    AudioResult getCurrentPosition(uint32_t& byteOffset) const;
    AudioResult play(uint32_t flags);
    AudioResult stop();
    AudioResult getStatus(uint32_t& status) const;
    // Hundredths of a decibel, SoundVolumeMin..SoundVolumeMax; needs SoundCapsCtrlVolume.
    AudioResult setVolume(int32_t volume);
    AudioResult getVolume(int32_t& volume) const;

    uint32_t flags() const { return flags_; }
    uint32_t bufferBytes() const;
    const WaveFormat& format() const;
    uint32_t id() const { return id_; }
    uint32_t memoryId() const;

private:
    friend class AudioDevice;
    SoundBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory, uint32_t flags,
                int32_t volume, uint32_t id, std::shared_ptr<std::vector<PlayRecord>> plays);

    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<MixerVoice> voice_;
    std::vector<uint8_t> staging_;  // the locked region while locked
    bool locked_ = false;
    uint32_t flags_;
    int32_t volume_;
    uint32_t id_;
    std::shared_ptr<std::vector<PlayRecord>> plays_;  // headless only
};

} // namespace host
