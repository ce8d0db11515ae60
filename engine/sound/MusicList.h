// The music table: one track. Nothing requests its file, so its poll and
// error report always pass and no music plays.
#pragma once

#include "engine/sound/SoundList.h"

#include <cstdint>

class MusicList : public SoundList {
public:
    MusicList();

    bool poll() { return pollEntries(); }
    bool logLoadError() const { return logFirstFailure(); }
    // Level 0-99 as given, anything else full volume; no factor.
    void setVolume(uint32_t level) const;
    void release() { releaseEntries(); }

    static const SoundRow& row();
};
