/*
 * Plays a sound through its own duplicate of the data's buffer. Without a buffer, after a failed
 * duplicate or a release, play and setVolume return false.
 */
#include "engine/sound/SoundVoice.h"

#include "engine/sound/SoundData.h"
#include "engine/sound/SoundDevice.h"
#include "host/audio/AudioDevice.h"

#include <algorithm>

SoundVoice::SoundVoice(SoundData& data)
{
    SoundDevice* device = SoundDevice::getInstance();
    // Tested left to right, so the duplicate is attempted only with a device and a source buffer.
    if (device == nullptr || device->getDevice() == nullptr || data.getBuffer() == nullptr ||
        host::failed(device->getDevice()->duplicateSoundBuffer(*data.getBuffer(), buffer_))) {
        buffer_.reset();
        failed_ = true;
    }
}

SoundVoice::~SoundVoice()
{
    release();
}

bool SoundVoice::play(bool loop)
{
    if (!buffer_) {
        return false;
    }
    const bool looping = loopCount_ > 0 || loop;
    buffer_->setCurrentPosition(0);
    return host::succeeded(buffer_->play(looping ? host::SoundPlayLooping : 0));
}

bool SoundVoice::setVolume(int32_t level)
{
    if (!buffer_) {
        return false;
    }
    // Level -44 is passed on as -4400; -150 is clamped to -100 and becomes -10000.
    const int32_t decibels = std::clamp(level, -100, 0);
    return host::succeeded(buffer_->setVolume(decibels * 100));
}

void SoundVoice::release()
{
    if (buffer_) {
        buffer_->stop();
        buffer_.reset();
    }
}
