// The single-instance guard: an advisory lock on a per-user file, which the
// kernel drops when the holding process dies, however it dies.
#pragma once

#include <string>
#include <string_view>

namespace host {

class SingleInstance {
public:
    enum class Result {
        Acquired,
        AlreadyExists,  // another live process holds the lock
        Unavailable,    // the lock file cannot be made; the game runs unguarded
    };

    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() { release(); }

    // Locks "<folder>/<name>.lock" in $XDG_RUNTIME_DIR, else the user's cache
    // folder ($XDG_CACHE_HOME, else ~/.cache).
    Result acquire(std::string_view name);
    // The same in a given folder.
    Result acquireIn(const std::string& folder, std::string_view name);
    void release();
    bool held() const { return fd_ >= 0; }

    static std::string defaultFolder();

private:
    int fd_ = -1;
};

} // namespace host
