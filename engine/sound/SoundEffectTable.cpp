/*
 * Supplies the fixed effect rows to SoundList and plays the loaded effects by id. loadAll starts
 * the loads and poll has to run until it returns true; a voice for play and setVolume to reach
 * exists only once its entry has been polled.
 */
#include "engine/sound/SoundEffectTable.h"

#include <algorithm>

namespace {

// Row i belongs to the id with value i. Too few rows would still compile and leave null file names
// at the end.
constexpr std::array<SoundRow, SoundEffectCount> effectRows = {{
    {"data/game/se/guard00.wav", "guard00.wav", 0.8f},
    {"data/game/se/jab00.wav", "jab00.wav", 0.8f},
    {"data/game/se/crash00.wav", "crash00.wav", 0.7f},
    {"data/game/se/crash01.wav", "crash01.wav", 0.7f},
    {"data/game/se/gun00.wav", "gun00.wav", 0.7f},
    {"data/game/se/gun01.wav", "gun01.wav", 0.75f},
    {"data/game/se/gun02.wav", "gun02.wav", 0.75f},
    {"data/game/se/gun03.wav", "gun03.wav", 0.75f},
    {"data/game/se/bullet00.wav", "bullet00.wav", 0.8f},
    {"data/game/se/bullet01.wav", "bullet01.wav", 0.8f},
    {"data/game/se/explosion00.wav", "explosion00.wav", 0.82f},
    {"data/game/se/explosion01.wav", "explosion01.wav", 0.9f},
    {"data/game/se/shot00.wav", "shot00.wav", 0.8f},
    {"data/game/se/shot01.wav", "shot01.wav", 0.8f},
    {"data/game/se/shot02.wav", "shot02.wav", 0.75f},
    {"data/game/se/voice00.wav", "voice00.wav", 0.8f},
    {"data/game/se/voice01.wav", "voice01.wav", 0.72f},
    {"data/game/se/voice02.wav", "voice02.wav", 0.77f},
    {"data/game/se/voice03.wav", "voice03.wav", 0.78f},
    {"data/game/se/voice04.wav", "voice04.wav", 0.78f},
    {"data/game/se/item00.wav", "item00.wav", 0.8f},
    {"data/game/se/levelup.wav", "levelup.wav", 0.8f},
    {"data/game/se/hit00.wav", "hit00.wav", 0.8f},
    {"data/game/se/get00.wav", "get00.wav", 0.8f},
    {"data/game/se/pause00.wav", "pause00.wav", 0.9f},
    {"data/game/se/ok00.wav", "ok00.wav", 0.8f},
    {"data/game/se/cancel00.wav", "cancel00.wav", 0.8f},
    {"data/game/se/select00.wav", "select00.wav", 0.8f},
}};

} // namespace

// The base keeps a view of the rows, which is valid because they have static storage.
SoundEffectTable::SoundEffectTable() : SoundList(effectRows)
{
}

const std::array<SoundRow, SoundEffectCount>& SoundEffectTable::rows()
{
    return effectRows;
}

void SoundEffectTable::loadAll()
{
    loadEntries();
}

void SoundEffectTable::play(SoundEffectId id) const
{
    // Ids come from data files; anything outside the table is no sound.
    if (SoundVoice* voice = getVoice(id)) {
        voice->play(false);
    }
}

// The cast drops the fraction: level 50 with factor 0.75 gives 37.5, then 37, then -63. Level 250
// counts as 100 and gives -25.
int32_t SoundEffectTable::effectDecibels(uint32_t level, float factor)
{
    const float v = static_cast<float>(std::min<uint32_t>(level, 100));
    const float scaled = v * factor;  // single precision: 80 x 0.7f is 56, not 55.99...
    return static_cast<int32_t>(scaled) - 100;
}

void SoundEffectTable::setVolume(uint32_t level) const
{
    // The level is not stored, so it reaches only voices that exist now. Entries still loading or
    // failed are skipped.
    for (const SoundEntry& entry : entries_) {
        if (entry.voice) {
            entry.voice->setVolume(effectDecibels(level, rows_[static_cast<size_t>(entry.rowIndex)].volumeFactor));
        }
    }
}
