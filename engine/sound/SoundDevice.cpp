/*
 * Opens the host audio device once and keeps it behind a static pointer until destroy. A failed
 * open leaves the instance in place without a device, so later create calls return the stored
 * result and do not try again; a retry needs destroy first.
 */
#include "engine/sound/SoundDevice.h"

#include "engine/io/Log.h"
#include "engine/util/WideText.h"
#include "host/audio/AudioDevice.h"

SoundDevice* SoundDevice::instance_ = nullptr;

bool SoundDevice::create(void* windowHandle)
{
    if (instance_ == nullptr) {
        instance_ = new SoundDevice();
        instance_->device_ = host::AudioDevice::create();
        // The null test comes first, so setCooperativeLevel is not called on a missing device.
        instance_->failed_ =
            !instance_->device_ ||
            host::failed(instance_->device_->setCooperativeLevel(windowHandle, host::SoundLevelPriority));
        if (instance_->failed_) {
            instance_->device_.reset();
        } else if (const std::string& why = instance_->device_->silentReason(); !why.empty()) {
            // The game runs on without a sound card; the log says why it is quiet.
            if (Log* log = Log::getInstance()) {
                log->writeLabeled(L"Using silent sound : ", L"no sound output could be opened (" + widen(why) + L")");
            }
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
