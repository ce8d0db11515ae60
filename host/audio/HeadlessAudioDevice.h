// The silent device for tests: nothing runs the mix pass unless a test calls
// render, and every play call is recorded with its volume.
#pragma once

#include "host/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace host {

class HeadlessAudioDevice final : public AudioDevice {
public:
    explicit HeadlessAudioDevice(uint32_t outputRate = 48000, uint32_t outputChannels = 2);

    const std::vector<PlayRecord>& plays() const { return *playRecords(); }
    void clearPlays() { playRecords()->clear(); }

    // One mix pass as an audio thread makes it: takes the lock, mixes frames.
    void render(float* out, uint32_t frames);

    // Stands in for a device that fell back to a silent output.
    using AudioDevice::setSilentReason;

    // For AudioDevice::installFactory.
    static std::unique_ptr<AudioDevice> make();
};

} // namespace host
