// The game's 28 sound effects: files, names and volume factors by
// SoundEffectId, loaded during the loading screen and played by id.
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "engine/sound/SoundList.h"

#include <array>
#include <cstdint>

class SoundEffectTable : public SoundList {
public:
    SoundEffectTable();

    void loadAll();
    bool poll() { return pollEntries(); }
    // Logs "Read file ERROR! : " and the first failed effect's name; true then.
    bool reportError() const { return logFirstFailure(); }
    // From the start, without looping; nothing for None or an effect without a voice.
    void play(SoundEffectId id) const;
    // Level 0-100 (more counts as 100), scaled by each row's factor.
    void setVolume(uint32_t level) const;
    void release() { releaseEntries(); }

    SoundVoice* getVoice(SoundEffectId id) const { return SoundList::getVoice(static_cast<int32_t>(id)); }

    static const std::array<SoundRow, SoundEffectCount>& rows();
    // The decibels setVolume gives an effect: whole part of level x factor
    // (a single-precision product), minus 100.
    static int32_t effectDecibels(uint32_t level, float factor);
};
