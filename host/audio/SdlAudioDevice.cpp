#include "host/audio/SdlAudioDevice.h"

#include "host/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace host {

namespace {

constexpr int RequestedRate = 48000;
constexpr Uint8 OutputChannels = 2;
constexpr Uint16 CallbackFrames = 1024;

// SDL holds the device lock around the callback, so taking it here is what
// keeps voice changes out of a mix pass.
class SdlMixerLock final : public MixerLock {
public:
    explicit SdlMixerLock(SDL_AudioDeviceID id) : id_(id) {}
    void lock() override
    {
        if (id_ != 0) {
            SDL_LockAudioDevice(id_);
        }
    }
    void unlock() override
    {
        if (id_ != 0) {
            SDL_UnlockAudioDevice(id_);
        }
    }
    // Once the device is closed there is no audio thread left to keep out,
    // and SDL may hand the id to a new device.
    void detach() { id_ = 0; }

private:
    SDL_AudioDeviceID id_;
};

} // namespace

struct SdlAudioDevice::Output {
    SDL_AudioDeviceID id = 0;
    bool floatOutput = true;
    Mixer* mixer = nullptr;
    SdlMixerLock* lock = nullptr;
    std::vector<float> scratch;  // mix buffer for 16-bit output
};

namespace {

void audioCallback(void* userdata, Uint8* stream, int length)
{
    auto* output = static_cast<SdlAudioDevice::Output*>(userdata);
    const auto bytes = static_cast<uint32_t>(length);
    if (output->floatOutput) {
        output->mixer->mix(reinterpret_cast<float*>(stream), bytes / (sizeof(float) * OutputChannels));
        return;
    }
    auto* samples = reinterpret_cast<int16_t*>(stream);
    uint32_t framesLeft = bytes / (sizeof(int16_t) * OutputChannels);
    const auto chunkFrames = static_cast<uint32_t>(output->scratch.size() / OutputChannels);
    while (framesLeft > 0) {
        const uint32_t frames = std::min(framesLeft, chunkFrames);
        output->mixer->mix(output->scratch.data(), frames);
        for (uint32_t i = 0; i < frames * OutputChannels; ++i) {
            *samples++ = static_cast<int16_t>(output->scratch[i] * 32767.0f);
        }
        framesLeft -= frames;
    }
}

SDL_AudioDeviceID openDevice(SDL_AudioFormat format, SdlAudioDevice::Output* output, SDL_AudioSpec& have)
{
    SDL_AudioSpec want{};
    want.freq = RequestedRate;
    want.format = format;
    want.channels = OutputChannels;
    want.samples = CallbackFrames;
    want.callback = audioCallback;
    want.userdata = output;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    auto output = std::make_unique<Output>();
    SDL_AudioSpec have{};
    output->id = openDevice(AUDIO_F32SYS, output.get(), have);
    if (output->id == 0) {
        output->floatOutput = false;
        output->id = openDevice(AUDIO_S16SYS, output.get(), have);
    }
    if (output->id == 0 || have.freq <= 0) {
        if (output->id != 0) {
            SDL_CloseAudioDevice(output->id);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto lock = std::make_unique<SdlMixerLock>(output->id);
    output->lock = lock.get();
    auto mixer = std::make_shared<Mixer>(static_cast<uint32_t>(have.freq), OutputChannels, std::move(lock));
    output->mixer = mixer.get();
    output->scratch.resize(static_cast<size_t>(CallbackFrames) * OutputChannels);
    // Devices open paused; the callback first runs once everything is set.
    SDL_PauseAudioDevice(output->id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(output), std::move(mixer)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Output> output, std::shared_ptr<Mixer> mixer)
    : AudioDevice(std::move(mixer), nullptr), output_(std::move(output))
{
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Closing joins the audio thread; buffers that outlive the device then
    // change voice state with no one left to race.
    SDL_CloseAudioDevice(output_->id);
    output_->lock->detach();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::floatOutput() const
{
    return output_->floatOutput;
}

} // namespace host
