// One row of a sound table and its loaded state.
#pragma once

#include "engine/sound/SoundData.h"
#include "engine/sound/SoundVoice.h"

#include <cstdint>
#include <memory>

struct SoundRow {
    const char* file;   // path as the loader finds it
    const char* name;   // for the error line
    float volumeFactor;
};

// empty -> loading (data made, read queued) -> ready (voice made) or failed.
struct SoundEntry {
    std::unique_ptr<SoundData> data;
    std::unique_ptr<SoundVoice> voice;
    int32_t rowIndex = 0;
    uint8_t loading = 0;
    uint8_t failed = 0;
};
