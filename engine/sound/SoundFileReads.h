// The file reads a SoundData waits on: queued once, polled each frame
// without blocking, given back at release. Shaped like the loader's read
// handles, so the loader serves them through a thin adapter; tests install
// reads served from memory.
#pragma once

#include <cstdint>
#include <string_view>

class SoundFileReads {
public:
    class Read {
    public:
        virtual ~Read() = default;
        virtual bool isDone() const = 0;
        virtual bool isFailed() const = 0;
        // Valid once done and not failed.
        virtual const uint8_t* getData() const = 0;
        virtual uint32_t getSize() const = 0;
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
