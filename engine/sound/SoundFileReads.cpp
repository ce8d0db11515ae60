/*
 * Holds the one process-wide source of sound file reads, without owning it.
 */
#include "engine/sound/SoundFileReads.h"

SoundFileReads* SoundFileReads::installed_ = nullptr;

SoundFileReads* SoundFileReads::installed()
{
    return installed_;
}

void SoundFileReads::install(SoundFileReads* reads)
{
    installed_ = reads;
}
