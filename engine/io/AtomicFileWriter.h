// Replaces a file whole or not at all: the bytes go to a temporary file
// beside the target (name + ".tmp"), checked through fsync and close, and
// only then renamed over the target. A writer dropped without commit removes
// its temporary file and leaves the target as it was.
#pragma once

#include "host/os/File.h"

#include <cstddef>
#include <cstdint>
#include <string>

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false when it cannot be made.
    bool open();
    // False on any short or failed write.
    bool write(const uint8_t* data, size_t size);
    // Flushes, closes and renames over the target; false (and the target
    // untouched) when any step fails.
    bool commit();
    // Closes and removes the temporary file.
    void abort();

private:
    std::string target_;
    std::string temporary_;
    host::File file_;
};
