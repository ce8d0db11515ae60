// What the game plays: a duplicate of a SoundData's buffer with its own
// position and volume. Playing again restarts it.
#pragma once

#include <cstdint>
#include <memory>

namespace host {
class SoundBuffer;
}
class SoundData;

class SoundVoice {
public:
    explicit SoundVoice(SoundData& data);
    ~SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    // From the start; looping when loop is set or the loop count is above 0.
    // True when it plays.
    bool play(bool loop);
    // Decibels, clamped to -100 (silent) .. 0 (full). True on success.
    bool setVolume(int32_t level);
    void release();

    bool isFailed() const { return failed_; }
    int32_t getLoopCount() const { return loopCount_; }
    void setLoopCount(int32_t count) { loopCount_ = count; }
    host::SoundBuffer* getBuffer() const { return buffer_.get(); }

private:
    std::unique_ptr<host::SoundBuffer> buffer_;
    bool failed_ = false;
    int32_t loopCount_ = 0;
};
