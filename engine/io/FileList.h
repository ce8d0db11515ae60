// A "FILELIST" file: a folder and a list of names, each a whole path as the
// loader opens it. Layout, little-endian 32-bit numbers: "FILELIST", the
// count N, the folder length D (at most 260), D folder bytes, then N records
// of a length L (at most 260) and L name bytes. Damaged or foreign data gives
// an empty list; nothing is logged here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LoadHandle;

class FileList {
public:
    static constexpr uint32_t kMaxLength = 260;

    // Reads the file through the Loader and waits for it on the spot. A null
    // path, a missing loader or a failed read give an empty list.
    explicit FileList(const char* path);
    // Parses bytes already in memory.
    FileList(const uint8_t* data, size_t size);
    ~FileList();

    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // Empty when the file was not usable.
    const std::string& getDirectory() const { return directory_; }
    // Name i, or null when i is not below the count.
    const char* getName(uint32_t i) const;
    uint32_t getCount() const { return static_cast<uint32_t>(names_.size()); }

private:
    void parse(const uint8_t* data, size_t size);

    LoadHandle* handle_ = nullptr;
    std::string directory_;
    std::vector<std::string> names_;
};
