// One WAV file: read through the Loader, then turned into a static buffer
// holding the whole sound. Voices duplicate it to play.
#pragma once

#include "host/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <string_view>

class LoadHandle;

namespace host {
class SoundBuffer;
}

class SoundData {
public:
    // Queues the read; without a Loader there is nothing to read or wait for.
    explicit SoundData(std::string_view fileName);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    // False while the read is pending; true once finished, isFailed telling
    // whether a buffer came of it.
    bool prepare();
    // The buffer from a file's bytes; true, with the outcome in isFailed.
    bool prepareFrom(const uint8_t* bytes, size_t size);

    host::AudioResult createBuffer(int16_t bits, uint32_t rate, int16_t channels, uint32_t bytes);
    host::AudioResult fillBuffer(const uint8_t* samples, uint32_t bytes);
    // Gives the buffer and the read back. Voices made from it keep playing.
    void release();

    bool isFailed() const { return failed_; }
    host::SoundBuffer* getBuffer() const { return buffer_.get(); }

private:
    std::unique_ptr<host::SoundBuffer> buffer_;
    LoadHandle* read_ = nullptr;
    bool failed_ = false;
};
