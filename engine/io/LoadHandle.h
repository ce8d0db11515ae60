// One queued read of the Loader. The main thread polls isDone without
// locking; data and size are read only after done was seen set.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class LoadHandle {
public:
    LoadHandle(const LoadHandle&) = delete;
    LoadHandle& operator=(const LoadHandle&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    bool isFailed() const { return failed_.load(std::memory_order_acquire); }
    // The file's bytes followed by one zero byte; null until done, or on failure.
    const uint8_t* getData() const { return data_.get(); }
    // Byte count without the zero.
    uint32_t getSize() const { return size_; }
    // The name it was requested by, for callers' logs.
    const std::string& getName() const { return name_; }

private:
    friend class Loader;
    explicit LoadHandle(std::string name) : name_(std::move(name)) {}

    // Written by the load thread under the loader's lock before done.
    std::unique_ptr<uint8_t[]> data_;
    uint32_t size_ = 0;
    std::atomic<bool> failed_{false};
    std::atomic<bool> done_{false};
    std::string name_;
    // Holders of this handle: a repeated request for a live name shares it.
    uint32_t references_ = 1;
};
