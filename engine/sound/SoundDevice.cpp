#include "engine/sound/SoundDevice.h"

#include "host/audio/AudioDevice.h"

SoundDevice* SoundDevice::instance_ = nullptr;

bool SoundDevice::create(void* windowHandle)
{
    if (instance_ == nullptr) {
        instance_ = new SoundDevice();
        instance_->device_ = host::AudioDevice::create();
        instance_->failed_ =
            !instance_->device_ ||
            host::failed(instance_->device_->setCooperativeLevel(windowHandle, host::SoundLevelPriority));
        if (instance_->failed_) {
            instance_->device_.reset();
        }
    }
    return instance_->failed_;
}

SoundDevice* SoundDevice::getInstance()
{
    return instance_;
}

void SoundDevice::destroy()
{
    delete instance_;
    instance_ = nullptr;
}
