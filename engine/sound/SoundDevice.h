// The game's one sound device. Main thread only.
#pragma once

#include <memory>

namespace host {
class AudioDevice;
}

class SoundDevice {
public:
    // Opens the host's audio device at priority level. True on failure; the
    // instance then exists with its failed flag set until destroy. A device
    // that plays into a silent output logs why.
    static bool create(void* windowHandle);
    static SoundDevice* getInstance();
    static void destroy();

    host::AudioDevice* getDevice() const { return device_.get(); }
    bool isFailed() const { return failed_; }

private:
    SoundDevice() = default;

    std::unique_ptr<host::AudioDevice> device_;
    bool failed_ = false;
    static SoundDevice* instance_;
};
