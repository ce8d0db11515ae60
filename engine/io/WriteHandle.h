// One queued write of the Loader, polled like a LoadHandle. Done is set only
// after the file is complete on disk or the write has failed.
#pragma once

#include <atomic>
#include <cstdint>

class WriteHandle {
public:
    WriteHandle(const WriteHandle&) = delete;
    WriteHandle& operator=(const WriteHandle&) = delete;

    uint32_t getId() const { return id_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    bool isFailed() const { return failed_.load(std::memory_order_acquire); }

private:
    friend class Loader;
    explicit WriteHandle(uint32_t id) : id_(id) {}

    uint32_t id_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> done_{false};
};
