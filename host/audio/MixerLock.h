// The lock that keeps voice state and the mix pass apart. The SDL backend
// locks the audio device (SDL holds that lock around its callback); the
// headless backend uses a plain mutex.
#pragma once

namespace host {

class MixerLock {
public:
    virtual ~MixerLock() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

} // namespace host
