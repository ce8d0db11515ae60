/*
 * Guards a name with an exclusive flock on a file, held for as long as the descriptor in fd_ stays
 * open. The lock counts, not the file: release() leaves the file in place, and a leftover one does
 * not block the next start.
 */
#include "host/os/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace host {

std::string SingleInstance::defaultFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        return runtime;
    }
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0') {
        return cache;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.cache";
    }
    return {};
}

SingleInstance::Result SingleInstance::acquire(std::string_view name)
{
    return acquireIn(defaultFolder(), name);
}

SingleInstance::Result SingleInstance::acquireIn(const std::string& folder, std::string_view name)
{
    // Any earlier lock goes first, so a failed attempt leaves nothing held.
    release();
    if (folder.empty()) {
        return Result::Unavailable;
    }
    std::error_code error;
    // The error is ignored because a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/" + std::string(name) + ".lock";
    // Without O_CLOEXEC, a program started from this one would inherit the descriptor and could
    // keep the lock alive after the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // Read before close(), which may overwrite errno.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? Result::AlreadyExists : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void SingleInstance::release()
{
    if (fd_ >= 0) {
        ::close(fd_);  // closing drops the lock
        fd_ = -1;
    }
}

} // namespace host
