#include "engine/io/FileInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

std::unique_ptr<FileInputStream> FileInputStream::open(const std::string& path)
{
    // Non-blocking so that a pipe at the name cannot stall the opening thread;
    // only regular files are data files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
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
    return fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

size_t FileInputStream::read(void* destination, size_t n)
{
    return std::fread(destination, 1, n, file_);
}
