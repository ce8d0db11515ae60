#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

AtomicFileWriter::AtomicFileWriter(std::string target)
    : target_(std::move(target)), temporary_(target_ + ".tmp")
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    abort();
}

bool AtomicFileWriter::open()
{
    abort();
    // O_NOFOLLOW: a link planted at the temporary name is not written through.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool AtomicFileWriter::write(const uint8_t* data, size_t size)
{
    if (fd_ < 0) {
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0) {
        return false;
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}

void AtomicFileWriter::abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
    }
}
