/*
 * Takes a table of sound rows through loading, voice creation and release. loadEntries makes the
 * data objects, repeated pollEntries calls turn them into voices or failure flags, and the failure
 * queries read those flags. After releaseEntries the list is empty, so getVoice returns null.
 */
#include "engine/sound/SoundList.h"

#include "engine/io/Log.h"

// Only a view of the rows is kept, so they must outlive the list.
SoundList::SoundList(std::span<const SoundRow> rows) : rows_(rows), entries_(rows.size())
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].rowIndex = static_cast<int32_t>(i);
    }
}

SoundList::~SoundList()
{
    releaseEntries();
}

SoundVoice* SoundList::getVoice(int32_t index) const
{
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return entries_[static_cast<size_t>(index)].voice.get();
}

void SoundList::loadEntries()
{
    for (SoundEntry& entry : entries_) {
        // An entry with data is skipped, even a failed one, so a second call queues nothing twice.
        if (!entry.data) {
            entry.loading = 1;
            entry.data = std::make_unique<SoundData>(rows_[static_cast<size_t>(entry.rowIndex)].file);
        }
    }
}

bool SoundList::pollEntries()
{
    for (SoundEntry& entry : entries_) {
        if (!entry.loading) {
            continue;
        }
        // Entries behind a slow one wait for a later poll, so voices are made in table order.
        if (!entry.data->prepare()) {
            return false;
        }
        if (entry.data->isFailed()) {
            entry.failed = 1;
        } else if (!entry.voice) {
            entry.voice = std::make_unique<SoundVoice>(*entry.data);
        }
        // Cleared after success and failure alike, so later polls pass over the entry.
        entry.loading = 0;
    }
    return true;
}

bool SoundList::anyFailed() const
{
    for (const SoundEntry& entry : entries_) {
        if (entry.failed) {
            return true;
        }
    }
    return false;
}

bool SoundList::logFirstFailure() const
{
    for (const SoundEntry& entry : entries_) {
        if (entry.failed) {
            if (Log* log = Log::getInstance()) {
                log->readFileError(rows_[static_cast<size_t>(entry.rowIndex)].name);
            }
            return true;
        }
    }
    return false;
}

void SoundList::releaseEntries()
{
    // The data goes before its voice; the voice's buffer keeps the samples.
    for (SoundEntry& entry : entries_) {
        if (entry.data) {
            entry.data->release();
            entry.data.reset();
        }
        if (entry.voice) {
            entry.voice->release();
            entry.voice.reset();
        }
    }
    entries_.clear();
    entries_.shrink_to_fit();
}
