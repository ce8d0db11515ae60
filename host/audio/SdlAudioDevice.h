// The real device: one SDL audio device whose callback runs our Mixer.
// Asks for 48 kHz stereo float; takes 16-bit output when float is refused.
// Where no output can be opened it opens SDL's silent dummy output instead
// and says why in silentReason.
#pragma once

#include "host/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class SdlAudioDevice final : public AudioDevice {
public:
    // Null when not even the silent output can be opened.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    bool floatOutput() const;

    struct Output;  // what the callback needs; defined with the backend

private:
    SdlAudioDevice(std::unique_ptr<Output> output, std::shared_ptr<Mixer> mixer, std::string silentReason);

    std::unique_ptr<Output> output_;
};

} // namespace host
