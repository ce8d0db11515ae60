// The vocabulary of the sound interface the engine is written against:
// results, PCM formats, buffer descriptions and the capability, play and
// status flags. The numbers match what the engine code passes.
#pragma once

#include <cstdint>

namespace host {

enum class AudioResult : int32_t {
    Ok = 0,
    InvalidParam,        // an argument out of range
    BadFormat,           // a PCM format the mixer cannot play
    ControlUnavailable,  // the buffer was made without the capability
    InvalidCall,         // e.g. unlock without lock
    NoDriver,            // no audio device could be opened
};

inline bool succeeded(AudioResult result) { return result == AudioResult::Ok; }
inline bool failed(AudioResult result) { return result != AudioResult::Ok; }

constexpr uint16_t WaveFormatPcm = 1;

// The fields of a PCM format as a WAV file's format chunk holds them.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Buffer capabilities. Pan and frequency are accepted but never applied:
// nothing in the game changes them.
constexpr uint32_t SoundCapsCtrlFrequency = 0x20;
constexpr uint32_t SoundCapsCtrlPan = 0x40;
constexpr uint32_t SoundCapsCtrlVolume = 0x80;
constexpr uint32_t SoundCapsGlobalFocus = 0x8000;
constexpr uint32_t SoundCapsAll =
    SoundCapsCtrlFrequency | SoundCapsCtrlPan | SoundCapsCtrlVolume | SoundCapsGlobalFocus;

struct SoundBufferDesc {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    WaveFormat format;
};

// Size limits of one buffer in bytes.
constexpr uint32_t SoundBufferMinBytes = 4;
constexpr uint32_t SoundBufferMaxBytes = 0x0FFFFFFF;
// Sample rates a buffer may have.
constexpr uint32_t SoundRateMin = 100;
constexpr uint32_t SoundRateMax = 200000;

constexpr uint32_t SoundPlayLooping = 0x1;

constexpr uint32_t SoundStatusPlaying = 0x1;
constexpr uint32_t SoundStatusLooping = 0x4;

// Volume in hundredths of a decibel; the minimum is silence.
constexpr int32_t SoundVolumeMin = -10000;
constexpr int32_t SoundVolumeMax = 0;

// Cooperative levels; only recorded, since SDL shares the device anyway.
constexpr uint32_t SoundLevelNormal = 1;
constexpr uint32_t SoundLevelPriority = 2;
constexpr uint32_t SoundLevelExclusive = 3;
constexpr uint32_t SoundLevelWritePrimary = 4;

// One play call, as the headless device records it.
struct PlayRecord {
    uint32_t memoryId = 0;  // the sample memory played (shared by duplicates)
    uint32_t bufferId = 0;  // the buffer that played it
    int32_t volume = 0;     // hundredths of a decibel at the time of play
    bool looping = false;
};

} // namespace host
