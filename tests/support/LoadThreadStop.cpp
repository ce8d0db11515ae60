#include "support/LoadThreadStop.h"

#include "engine/io/Loader.h"
#include "engine/io/WriteHandle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

LoadThreadStop::LoadThreadStop(const std::string& name) : pipe_(name + ".tmp")
{
    // The loader writes the temporary file beside its target. Opened for
    // reading first, the pipe lets the writer in and then fills up.
    EXPECT_EQ(::mkfifo(pipe_.c_str(), 0600), 0) << pipe_;
    fd_ = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd_, 0) << pipe_;
    capacity_ = fd_ >= 0 ? ::fcntl(fd_, F_GETPIPE_SZ) : 0;
    // More than the pipe holds, in one chunk.
    const std::vector<uint8_t> bytes(static_cast<size_t>(capacity_) * 2, 's');
    Loader::getInstance()->requestWrite(handle_, name, bytes.data(), static_cast<int32_t>(bytes.size()));
}

LoadThreadStop::~LoadThreadStop()
{
    resume();
}

bool LoadThreadStop::waitUntilHeld() const
{
    for (int attempt = 0; attempt < 5000; ++attempt) {
        int queued = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FIONREAD, &queued) == 0 && queued >= capacity_) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void LoadThreadStop::resume()
{
    if (fd_ < 0) {
        return;
    }
    // A writer that never came cannot find the pipe later and hang on it.
    ::unlink(pipe_.c_str());
    ::fcntl(fd_, F_SETFL, 0);
    char drain[4096];
    while (::read(fd_, drain, sizeof drain) > 0) {
    }
    ::close(fd_);
    fd_ = -1;
    if (Loader* loader = Loader::getInstance()) {
        for (int attempt = 0; attempt < 5000 && handle_ != nullptr && !handle_->isDone(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        loader->releaseWrite(handle_);
    }
}

void queuePassWrites(int count)
{
    static int next = 0;
    const uint8_t byte = 'p';
    for (int i = 0; i < count; ++i) {
        WriteHandle* handle = nullptr;  // the loader frees it when it goes
        Loader::getInstance()->requestWrite(handle, "pass-" + std::to_string(next++), &byte, 1);
    }
}
