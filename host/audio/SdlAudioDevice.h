// The real device: one SDL audio device whose callback runs our Mixer.
// Asks for 48 kHz stereo float; takes 16-bit output when float is refused.
#pragma once

#include "host/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace host {

class SdlAudioDevice final : public AudioDevice {
public:
    // Null when SDL has no audio output.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    bool floatOutput() const;

    struct Output;  // what the callback needs; defined with the backend

private:
    SdlAudioDevice(std::unique_ptr<Output> output, std::shared_ptr<Mixer> mixer);

    std::unique_ptr<Output> output_;
};

} // namespace host
