// A file on disk through the system's own calls: read as a regular file or
// written from scratch, closed with the object. The engine's file stream and
// its all-or-nothing writer are built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

class File {
public:
    File() = default;
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // A regular file, read through a buffer. Anything else at the name (a
    // folder, a pipe, a device) is refused, and the open does not block on
    // one. False when it cannot be opened or sized.
    bool openForReading(const std::string& path);
    // Creates the file or empties it, for writing. A symbolic link at the name
    // is not written through.
    bool createForWriting(const std::string& path);
    bool isOpen() const { return stream_ != nullptr || fd_ >= 0; }

    // The size at opening, for a file opened for reading.
    uint64_t size() const { return size_; }
    // False beyond the end.
    bool seek(uint64_t position);
    // Up to n bytes; the count read.
    size_t read(void* destination, size_t n);
    // All n bytes, or false.
    bool write(const uint8_t* data, size_t n);
    // The written bytes to the disk, then closed; false when either failed.
    // The file is closed in both cases.
    bool syncAndClose();
    void close();

private:
    std::FILE* stream_ = nullptr;  // reading
    int fd_ = -1;                  // writing
    uint64_t size_ = 0;
};

// Renames over any file at the target; false when the system refused.
bool renameFile(const std::string& from, const std::string& to);
// Removes a file; nothing happens when there is none.
void removeFile(const std::string& path);

} // namespace host
