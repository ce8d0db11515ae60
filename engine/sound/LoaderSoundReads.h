// Serves the sound data's file reads from the Loader.
#pragma once

#include "engine/sound/SoundFileReads.h"

class LoaderSoundReads final : public SoundFileReads {
public:
    Read* requestRead(std::string_view fileName) override;
    void release(Read* read) override;
};
