// The file reads a SoundData waits on: queued once, polled each frame,
// given back at release. Shaped like the loader's read handles, which will
// serve them; until the loader is wired in, whatever is installed here does.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class SoundFileReads {
public:
    struct Read {
        bool done = false;
        bool failed = false;
        std::vector<uint8_t> data;
    };

    virtual ~SoundFileReads() = default;
    // Null when nothing could be queued.
    virtual Read* requestRead(std::string_view fileName) = 0;
    virtual void release(Read* read) = 0;

    static SoundFileReads* installed();
    static void install(SoundFileReads* reads);  // null: no reads are made

private:
    static SoundFileReads* installed_;
};
