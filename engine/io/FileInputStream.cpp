#include "engine/io/FileInputStream.h"

#include <sys/stat.h>

#include <limits>

std::unique_ptr<FileInputStream> FileInputStream::open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    // Only regular files: a folder or a device opened by name is no data file.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<FileInputStream>(
        new FileInputStream(file, static_cast<uint64_t>(info.st_size)));
}

FileInputStream::~FileInputStream()
{
    std::fclose(file_);
}

bool FileInputStream::seek(uint64_t position)
{
    if (position > size_ || position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) {
        return false;
    }
    position_ = position;
    return true;
}

size_t FileInputStream::read(void* destination, size_t n)
{
    const size_t got = std::fread(destination, 1, n, file_);
    position_ += got;
    return got;
}
