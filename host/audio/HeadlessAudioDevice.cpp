/*
 * Gives the base device a mixer guarded by its own mutex and an empty play list, then pulls frames
 * through that mixer on the thread that calls render.
 */
#include "host/audio/HeadlessAudioDevice.h"

#include "host/audio/Mixer.h"

#include <mutex>

namespace host {

namespace {

// The mutex is not recursive: a thread holding it must not call a buffer method that locks the
// mixer again.
class MutexMixerLock final : public MixerLock {
public:
    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

} // namespace

HeadlessAudioDevice::HeadlessAudioDevice(uint32_t outputRate, uint32_t outputChannels)
    : AudioDevice(std::make_shared<Mixer>(outputRate, outputChannels,
                                          std::make_unique<MutexMixerLock>()),
                  std::make_shared<std::vector<PlayRecord>>())
{
}

void HeadlessAudioDevice::render(float* out, uint32_t frames)
{
    std::lock_guard guard(*mixer());
    mixer()->mix(out, frames);
}

std::unique_ptr<AudioDevice> HeadlessAudioDevice::make()
{
    return std::make_unique<HeadlessAudioDevice>();
}

} // namespace host
