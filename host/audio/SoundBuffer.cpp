/*
 * Wraps one mixer voice in the buffer interface: calls turn byte offsets, flags and volumes into
 * the voice state that the mix pass reads. The voice is shared with the mixer from construction to
 * destruction, and its state is changed under the mixer's lock. Sample writes go through a private
 * staging copy between lock and unlock.
 */
#include "host/audio/SoundBuffer.h"

#include "host/audio/Mixer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace host {

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory,
                         uint32_t flags, int32_t volume, uint32_t id,
                         std::shared_ptr<std::vector<PlayRecord>> plays)
    : mixer_(std::move(mixer)), voice_(std::make_shared<MixerVoice>()), flags_(flags),
      volume_(volume), id_(id), plays_(std::move(plays))
{
    voice_->memory = std::move(memory);
    voice_->gain = Mixer::gainFromVolume(volume_);
    // The voice is filled in before it is attached, since a mix pass may read it from then on.
    std::lock_guard guard(*mixer_);
    mixer_->attach(voice_);
}

SoundBuffer::~SoundBuffer()
{
    // After this the mix pass cannot reach the voice; the sample memory goes
    // when its last buffer does.
    std::lock_guard guard(*mixer_);
    mixer_->detach(voice_.get());
}

uint32_t SoundBuffer::bufferBytes() const
{
    return static_cast<uint32_t>(voice_->memory->bytes.size());
}

const WaveFormat& SoundBuffer::format() const
{
    return voice_->memory->format;
}

uint32_t SoundBuffer::memoryId() const
{
    return voice_->memory->id;
}

// Copies the samples out, so the mixer's lock is not held while the caller writes and playback
// goes on with the old bytes. A second lock before unlock is refused.
AudioResult SoundBuffer::lock(uint8_t*& region, uint32_t& bytes)
{
    if (locked_) {
        return AudioResult::InvalidCall;
    }
    {
        std::lock_guard guard(*mixer_);
        staging_ = voice_->memory->bytes;
    }
    locked_ = true;
    region = staging_.data();
    bytes = static_cast<uint32_t>(staging_.size());
    return AudioResult::Ok;
}

// Accepts just the pointer that lock gave out. Only the first bytes of the staging copy are
// written back; a refused call leaves the buffer locked. If duplicates are locked at once, the
// later unlock overwrites the earlier one's range.
AudioResult SoundBuffer::unlock(uint8_t* region, uint32_t bytes)
{
    if (!locked_ || region != staging_.data() || bytes > staging_.size()) {
        return AudioResult::InvalidCall;
    }
    {
        std::lock_guard guard(*mixer_);
        std::memcpy(voice_->memory->bytes.data(), staging_.data(), bytes);
    }
    locked_ = false;
    staging_ = {};
    return AudioResult::Ok;
}

AudioResult SoundBuffer::setCurrentPosition(uint32_t byteOffset)
{
    const SampleMemory& memory = *voice_->memory;
    if (byteOffset > memory.bytes.size()) {
        return AudioResult::InvalidParam;
    }
    // Rounds down to a whole frame: offset 7 with a block align of 4 is frame 1, position 48000 at
    // a 48 kHz output. The buffer's end is a legal offset; a one-shot played from there ends at
    // once.
    const uint32_t frame = std::min(byteOffset / memory.format.blockAlign, memory.frameCount);
    std::lock_guard guard(*mixer_);
    voice_->position = static_cast<uint64_t>(frame) * mixer_->outputRate();
    return AudioResult::Ok;
}

AudioResult SoundBuffer::getCurrentPosition(uint32_t& byteOffset) const
{
    std::lock_guard guard(*mixer_);
    const uint64_t frame = voice_->position / mixer_->outputRate();
    byteOffset = static_cast<uint32_t>(frame * voice_->memory->format.blockAlign);
    return AudioResult::Ok;
}

// Does not rewind: a stopped buffer resumes where it was, and one already playing just takes the
// new loop flag.
AudioResult SoundBuffer::play(uint32_t flags)
{
    if ((flags & ~SoundPlayLooping) != 0) {
        return AudioResult::InvalidParam;
    }
    const bool looping = (flags & SoundPlayLooping) != 0;
    {
        std::lock_guard guard(*mixer_);
        voice_->looping = looping;
        voice_->playing = true;
    }
    if (plays_) {
        plays_->push_back(PlayRecord{memoryId(), id_, volume_, looping});
    }
    return AudioResult::Ok;
}

AudioResult SoundBuffer::stop()
{
    std::lock_guard guard(*mixer_);
    voice_->playing = false;
    return AudioResult::Ok;
}

AudioResult SoundBuffer::getStatus(uint32_t& status) const
{
    std::lock_guard guard(*mixer_);
    status = 0;
    if (voice_->playing) {
        status |= SoundStatusPlaying;
        if (voice_->looping) {
            status |= SoundStatusLooping;
        }
    }
    return AudioResult::Ok;
}

AudioResult SoundBuffer::setVolume(int32_t volume)
{
    if ((flags_ & SoundCapsCtrlVolume) == 0) {
        return AudioResult::ControlUnavailable;
    }
    if (volume < SoundVolumeMin || volume > SoundVolumeMax) {
        return AudioResult::InvalidParam;
    }
    // The volume is kept beside the gain because getVolume and the play records report it in its
    // original unit.
    volume_ = volume;
    const float gain = Mixer::gainFromVolume(volume);
    std::lock_guard guard(*mixer_);
    voice_->gain = gain;
    return AudioResult::Ok;
}

AudioResult SoundBuffer::getVolume(int32_t& volume) const
{
    if ((flags_ & SoundCapsCtrlVolume) == 0) {
        return AudioResult::ControlUnavailable;
    }
    volume = volume_;
    return AudioResult::Ok;
}

} // namespace host
