// What the sound-effect table and the music list share: entries over a
// fixed row table, their loading poll, error report and release.
#pragma once

#include "engine/sound/SoundEntry.h"

#include <cstdint>
#include <span>
#include <vector>

class SoundList {
public:
    int32_t getCount() const { return static_cast<int32_t>(entries_.size()); }
    const SoundEntry& entry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
    // The entry's voice; null while it has none or the index is out of range.
    SoundVoice* getVoice(int32_t index) const;
    // Some entry's load failed, as far as the polls have seen; nothing logged.
    bool anyFailed() const;

protected:
    explicit SoundList(std::span<const SoundRow> rows);
    ~SoundList();

    // Queues the read of every entry that has no data yet.
    void loadEntries();
    // False at the first entry still loading; true once every entry was looked at.
    bool pollEntries();
    // Logs the first failed entry's name; true when there was one.
    bool logFirstFailure() const;
    void releaseEntries();

    std::span<const SoundRow> rows_;
    std::vector<SoundEntry> entries_;
};
