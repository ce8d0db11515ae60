// Holds the Loader's load thread at a chosen point, so a test can keep some
// reads pending while others are served. The thread serves one queued read,
// then one queued write, per pass; a stop is a write into a pipe that this
// object leaves unread until resume, so the thread waits inside it. Reads
// queued before the stop's pass are served, the rest wait: queue the reads,
// then as many pass writes as reads should be served before the stop, less
// one, then the stop.
#pragma once

#include <string>

class WriteHandle;

class LoadThreadStop {
public:
    // Queues the holding write, to `name` in the working folder.
    explicit LoadThreadStop(const std::string& name);
    // Resumes when still holding.
    ~LoadThreadStop();
    LoadThreadStop(const LoadThreadStop&) = delete;
    LoadThreadStop& operator=(const LoadThreadStop&) = delete;

    // True once the thread waits in the stop's write; false after a few
    // seconds without.
    bool waitUntilHeld() const;
    // Lets the write run out (it fails, as a pipe cannot be synced); returns
    // when it has.
    void resume();

private:
    std::string pipe_;
    int fd_ = -1;
    int capacity_ = 0;
    WriteHandle* handle_ = nullptr;
};

// Queues `count` writes of small files, each taking one pass of the thread.
void queuePassWrites(int count);
