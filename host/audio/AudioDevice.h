// The sound device: makes secondary buffers and their duplicates, all mixed
// by one Mixer. Backends differ in who runs the mix pass: SdlAudioDevice's
// audio callback, or nobody (HeadlessAudioDevice, which records plays).
#pragma once

#include "host/audio/AudioFormat.h"
#include "host/audio/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Recorded only: SDL shares the output with other programs either way.
    AudioResult setCooperativeLevel(void* window, uint32_t level);
    uint32_t cooperativeLevel() const { return cooperativeLevel_; }

    // A stopped buffer of silence in the given PCM format: 8-bit unsigned or
    // 16-bit signed, one or two channels, block align and byte rate
    // consistent, at least SoundBufferMinBytes.
    AudioResult createSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& out);
    // A stopped buffer sharing original's samples, starting at its volume.
    AudioResult duplicateSoundBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>& out);

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }

    // Why the mix goes to a silent output in place of a sound card; empty
    // when it reaches a real one (or, headless, was never meant to).
    const std::string& silentReason() const { return silentReason_; }

    // The game's device: the installed factory's, else the SDL one. Null when
    // no device could be opened.
    using Factory = std::unique_ptr<AudioDevice> (*)();
    static std::unique_ptr<AudioDevice> create();
    static void installFactory(Factory factory);  // null restores SDL

protected:
    // plays: where the buffers record each play call, or null for none.
    AudioDevice(std::shared_ptr<Mixer> mixer, std::shared_ptr<std::vector<PlayRecord>> plays);
    std::vector<PlayRecord>* playRecords() const { return plays_.get(); }
    void setSilentReason(std::string reason) { silentReason_ = std::move(reason); }

private:
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<std::vector<PlayRecord>> plays_;
    std::string silentReason_;
    uint32_t cooperativeLevel_ = 0;
    uint32_t nextMemoryId_ = 1;
    uint32_t nextBufferId_ = 1;
};

} // namespace host
