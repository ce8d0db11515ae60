/*
 * Turns a WAV file into a sound buffer. The constructor queues the read, and prepare is called
 * until it returns true; once the read is done, the bytes are parsed, a buffer is created for
 * their format and the samples are copied in. A failure on the way sets failed_ and leaves no
 * buffer.
 */
#include "engine/sound/SoundData.h"

#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/WavFile.h"
#include "host/audio/AudioDevice.h"

#include <algorithm>
#include <cstring>
#include <string>

SoundData::SoundData(std::string_view fileName)
{
    if (Loader* loader = Loader::getInstance()) {
        loader->requestRead(read_, std::string(fileName));
    }
}

SoundData::~SoundData()
{
    release();
}

bool SoundData::prepare()
{
    // True without a read and after the first outcome, so later calls do not parse the file again.
    if (read_ == nullptr || buffer_ || failed_) {
        return true;
    }
    if (!read_->isDone()) {
        return false;
    }
    if (read_->isFailed()) {
        failed_ = true;
        return true;
    }
    return prepareFrom(read_->getData(), read_->getSize());
}

bool SoundData::prepareFrom(const uint8_t* bytes, size_t size)
{
    WavFile wav;
    if (!WavFile::parse(bytes, size, wav)) {
        failed_ = true;
        return true;
    }
    failed_ = host::failed(createBuffer(wav.bitsPerSample, wav.sampleRate, wav.channels, wav.sampleBytes)) ||
              host::failed(fillBuffer(wav.samples, wav.sampleBytes));
    if (failed_) {
        // A buffer created but not filled is dropped, so getBuffer gives null after a failure.
        buffer_.reset();
    }
    return true;
}

host::AudioResult SoundData::createBuffer(int16_t bits, uint32_t rate, int16_t channels, uint32_t bytes)
{
    SoundDevice* device = SoundDevice::getInstance();
    if (device == nullptr || device->getDevice() == nullptr) {
        return host::AudioResult::NoDriver;
    }
    // Checked while still signed: the casts below would turn a negative value into a large one.
    if (bits <= 0 || channels <= 0) {
        return host::AudioResult::BadFormat;
    }
    host::SoundBufferDesc desc;
    desc.flags = host::SoundCapsGlobalFocus | host::SoundCapsCtrlVolume | host::SoundCapsCtrlPan |
                 host::SoundCapsCtrlFrequency;
    desc.bufferBytes = bytes;
    desc.format.formatTag = host::WaveFormatPcm;
    desc.format.channels = static_cast<uint16_t>(channels);
    desc.format.samplesPerSecond = rate;
    desc.format.bitsPerSample = static_cast<uint16_t>(bits);
    // 16 bits x 2 channels / 8 = 4 bytes a frame, which at 44100 Hz makes 176400 bytes a second.
    const uint32_t blockAlign = static_cast<uint32_t>(bits) * static_cast<uint32_t>(channels) / 8;
    // Capped so that the cast to 16 bits cannot wrap.
    desc.format.blockAlign = static_cast<uint16_t>(std::min<uint32_t>(blockAlign, 0xFFFF));
    desc.format.averageBytesPerSecond = desc.format.blockAlign * rate;
    return device->getDevice()->createSoundBuffer(desc, buffer_);
}

host::AudioResult SoundData::fillBuffer(const uint8_t* samples, uint32_t bytes)
{
    if (!buffer_) {
        return host::AudioResult::InvalidCall;
    }
    uint8_t* region = nullptr;
    uint32_t regionBytes = 0;
    const host::AudioResult locked = buffer_->lock(region, regionBytes);
    if (host::failed(locked)) {
        return locked;
    }
    // The smaller size keeps the copy within both the samples and the locked region.
    std::memcpy(region, samples, std::min(bytes, regionBytes));
    return buffer_->unlock(region, regionBytes);
}

void SoundData::release()
{
    buffer_.reset();
    if (read_ != nullptr) {
        // A loader already gone took its handles with it.
        if (Loader* loader = Loader::getInstance()) {
            loader->release(read_);
        }
        // Cleared so that a second release, such as the destructor's, finds nothing to give back.
        read_ = nullptr;
    }
}
