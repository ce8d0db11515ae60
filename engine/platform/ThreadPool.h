// Worker threads that run queued Thread jobs in arrival order.
#pragma once

#include "engine/platform/Event.h"
#include "engine/platform/Semaphore.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

class Thread;

class ThreadPool {
public:
    // Workers = extra + the processor count of the affinity mask.
    static ThreadPool* create(uint32_t extraWorkers);
    static ThreadPool* getInstance();
    static void destroy();

    void enqueue(Thread* job, Event* done);

    uint32_t workerCount() const { return static_cast<uint32_t>(workers_.size()); }
    uint32_t processorCount() const { return processorCount_; }

    // 1 plus the set bits among bits 1-31 of the mask; 1 when unreadable.
    static uint32_t processorCountFromMask(bool readable, uint64_t mask);

private:
    explicit ThreadPool(uint32_t extraWorkers);
    ~ThreadPool();
    void workerLoop(size_t index);
    void shutdown();

    struct Worker {
        std::thread thread;
        std::unique_ptr<Event> ended;
    };

    std::vector<Worker> workers_;
    uint32_t processorCount_ = 1;
    bool stop_ = false;
    std::deque<std::pair<Thread*, Event*>> queue_;
    std::counting_semaphore<0x7FFFFFFF> work_{0};
    Semaphore queueMutex_;

    static ThreadPool* instance_;
};
