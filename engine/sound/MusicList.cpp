/*
 * Plugs a one-row music table into SoundList and sets the volume of its voices.
 */
#include "engine/sound/MusicList.h"

namespace {

constexpr SoundRow musicRows[] = {
    {"data/bgm/vantrisk.wav", "vantrisk.wav", 1.0f},
};

} // namespace

MusicList::MusicList() : SoundList(musicRows)
{
}

const SoundRow& MusicList::row()
{
    return musicRows[0];
}

void MusicList::setVolume(uint32_t level) const
{
    // Level 70 ends up as -30, 0 as -100, and 100 or more as 0.
    const int32_t v = level <= 99 ? static_cast<int32_t>(level) : 100;
    for (const SoundEntry& entry : entries_) {
        if (entry.voice) {
            entry.voice->setVolume(v - 100);
        }
    }
}
