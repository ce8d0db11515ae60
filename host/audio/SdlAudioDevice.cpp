#include "host/audio/SdlAudioDevice.h"

#include "host/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <string>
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

// Opens the output of the driver SDL picks (or the one SDL_AUDIODRIVER
// names); false with SDL's reason when there is none. Leaves the audio
// subsystem up only on success.
bool openOutput(SdlAudioDevice::Output& output, SDL_AudioSpec& have, std::string& whyNot)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    output.floatOutput = true;
    output.id = openDevice(AUDIO_F32SYS, &output, have);
    if (output.id == 0) {
        output.floatOutput = false;
        output.id = openDevice(AUDIO_S16SYS, &output, have);
    }
    if (output.id != 0 && have.freq > 0) {
        return true;
    }
    whyNot = output.id == 0 ? SDL_GetError() : "the output has no sample rate";
    if (output.id != 0) {
        SDL_CloseAudioDevice(output.id);
        output.id = 0;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open()
{
    auto output = std::make_unique<Output>();
    SDL_AudioSpec have{};
    std::string silentReason;
    if (!openOutput(*output, have, silentReason)) {
        // No sound card or sound server (virtual machines, containers, remote
        // desktops): SDL's dummy driver consumes the mix at the real rate, so
        // the game and every sound call behave as with a real output.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyFailed;
        const bool opened = openOutput(*output, have, dummyFailed);
        // The next device tries the real outputs again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            return nullptr;
        }
        if (silentReason.empty()) {
            silentReason = "no reason given";
        }
    }
    auto lock = std::make_unique<SdlMixerLock>(output->id);
    output->lock = lock.get();
    auto mixer = std::make_shared<Mixer>(static_cast<uint32_t>(have.freq), OutputChannels, std::move(lock));
    output->mixer = mixer.get();
    output->scratch.resize(static_cast<size_t>(CallbackFrames) * OutputChannels);
    // Devices open paused; the callback first runs once everything is set.
    SDL_PauseAudioDevice(output->id, 0);
    return std::unique_ptr<SdlAudioDevice>(
        new SdlAudioDevice(std::move(output), std::move(mixer), std::move(silentReason)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Output> output, std::shared_ptr<Mixer> mixer,
                               std::string silentReason)
    : AudioDevice(std::move(mixer), nullptr), output_(std::move(output))
{
    setSilentReason(std::move(silentReason));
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
