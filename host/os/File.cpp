/*
 * Holds either a buffered stream for reading or a bare descriptor for writing, never both, because
 * each open closes what was held before. Calls meant for the other mode fail or return 0. To get
 * data onto the disk, call createForWriting(), write() and then syncAndClose(), checking each
 * result.
 */
#include "host/os/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace host {

bool File::openForReading(const std::string& path)
{
    close();
    // Non-blocking so that a pipe at the name cannot stall the opening thread;
    // only regular files are data files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Checking the descriptor instead of the path means the file tested is the file read, even if
    // the name is replaced meanwhile. The fcntl call clears O_NONBLOCK again.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 || fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return false;
    }
    // The stream now owns the descriptor and fclose will close it, so fd_ stays -1.
    stream_ = fdopen(fd, "rb");
    if (stream_ == nullptr) {
        ::close(fd);
        return false;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    return true;
}

bool File::createForWriting(const std::string& path)
{
    close();
    // O_NOFOLLOW: a link planted at the name is not written through.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool File::seek(uint64_t position)
{
    if (stream_ == nullptr || position > size_ ||
        position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    return fseeko(stream_, static_cast<off_t>(position), SEEK_SET) == 0;
}

size_t File::read(void* destination, size_t n)
{
    return stream_ != nullptr ? std::fread(destination, 1, n, stream_) : 0;
}

bool File::write(const uint8_t* data, size_t n)
{
    if (fd_ < 0) {
        return false;
    }
    // The system may take only part: if 4 of 10 bytes go out, the next pass writes 6 from data +
    // 4.
    while (n > 0) {
        const ssize_t written = ::write(fd_, data, n);
        if (written <= 0) {
            return false;
        }
        data += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

bool File::syncAndClose()
{
    if (fd_ < 0) {
        return false;
    }
    const bool synced = ::fsync(fd_) == 0;
    // Runs even after a failed sync, so the descriptor is not leaked.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
}

void File::close()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}

} // namespace host
