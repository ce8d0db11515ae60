/*
 * Creates sound buffers that share the device's mixer and play record list, and chooses which
 * device implementation create() returns. A new buffer gets its own silent sample memory, while a
 * duplicate is built on the original's. Buffers and memories are numbered by separate counters.
 * Both buffer functions check their input first and leave out untouched when they refuse.
 */
#include "host/audio/AudioDevice.h"

#include "host/audio/Mixer.h"
#include "host/audio/SdlAudioDevice.h"

namespace host {

namespace {

AudioDevice::Factory installedFactory = nullptr;

// Accepts 8- or 16-bit PCM in mono or stereo within the rate limits, and only if the derived
// fields agree with the rest: 16-bit stereo at 44100 needs a blockAlign of 4 and 176400 bytes per
// second.
bool isPlayableFormat(const WaveFormat& f)
{
    if (f.formatTag != WaveFormatPcm || (f.channels != 1 && f.channels != 2) ||
        (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.samplesPerSecond < SoundRateMin ||
        f.samplesPerSecond > SoundRateMax) {
        return false;
    }
    const uint32_t blockAlign = f.channels * f.bitsPerSample / 8u;
    return f.blockAlign == blockAlign && f.averageBytesPerSecond == blockAlign * f.samplesPerSecond;
}

} // namespace

AudioDevice::AudioDevice(std::shared_ptr<Mixer> mixer, std::shared_ptr<std::vector<PlayRecord>> plays)
    : mixer_(std::move(mixer)), plays_(std::move(plays))
{
}

AudioDevice::~AudioDevice() = default;

AudioResult AudioDevice::setCooperativeLevel(void* /*window*/, uint32_t level)
{
    if (level < SoundLevelNormal || level > SoundLevelWritePrimary) {
        return AudioResult::InvalidParam;
    }
    cooperativeLevel_ = level;
    return AudioResult::Ok;
}

AudioResult AudioDevice::createSoundBuffer(const SoundBufferDesc& desc,
                                           std::unique_ptr<SoundBuffer>& out)
{
    if ((desc.flags & ~SoundCapsAll) != 0 || desc.bufferBytes < SoundBufferMinBytes ||
        desc.bufferBytes > SoundBufferMaxBytes) {
        return AudioResult::InvalidParam;
    }
    // Must come before the frame count below: a format that passes has a blockAlign of at least 1,
    // so the division cannot be by zero.
    if (!isPlayableFormat(desc.format)) {
        return AudioResult::BadFormat;
    }
    auto memory = std::make_shared<SampleMemory>();
    memory->format = desc.format;
    // Silence: 8-bit PCM is unsigned around 128.
    memory->bytes.assign(desc.bufferBytes, desc.format.bitsPerSample == 8 ? 0x80 : 0x00);
    // Rounds down: 1002 bytes with a blockAlign of 4 make 250 frames, and the last 2 bytes are not
    // counted.
    memory->frameCount = desc.bufferBytes / desc.format.blockAlign;
    memory->id = nextMemoryId_++;
    out.reset(new SoundBuffer(mixer_, std::move(memory), desc.flags, SoundVolumeMax,
                              nextBufferId_++, plays_));
    return AudioResult::Ok;
}

AudioResult AudioDevice::duplicateSoundBuffer(const SoundBuffer& original,
                                              std::unique_ptr<SoundBuffer>& out)
{
    // The duplicate plays through this device's mixer, so an original tied to another one is
    // refused. It takes over the original's flags and volume, where a new buffer starts at
    // SoundVolumeMax.
    if (original.mixer_ != mixer_) {
        return AudioResult::InvalidParam;
    }
    out.reset(new SoundBuffer(mixer_, original.voice_->memory, original.flags_, original.volume_,
                              nextBufferId_++, plays_));
    return AudioResult::Ok;
}

std::unique_ptr<AudioDevice> AudioDevice::create()
{
    // An installed factory takes the place of the SDL device for later create() calls; installing
    // null brings SDL back.
    if (installedFactory) {
        return installedFactory();
    }
    return SdlAudioDevice::open();
}

void AudioDevice::installFactory(Factory factory)
{
    installedFactory = factory;
}

} // namespace host
