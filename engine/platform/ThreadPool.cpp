/*
 * Runs queued jobs on a fixed set of threads. enqueue adds a job and its event under the queue
 * mutex and raises the work semaphore; a worker woken by it takes the front job, runs it and sets
 * the event. Shutdown raises the stop flag under the same mutex, then wakes and joins the workers
 * one by one.
 */
#include "engine/platform/ThreadPool.h"

#include "engine/platform/Thread.h"
#include "host/os/Process.h"

#include <bit>

ThreadPool* ThreadPool::instance_ = nullptr;

ThreadPool* ThreadPool::create(uint32_t extraWorkers)
{
    if (!instance_) {
        instance_ = new ThreadPool(extraWorkers);
    }
    return instance_;
}

ThreadPool* ThreadPool::getInstance()
{
    return instance_;
}

void ThreadPool::destroy()
{
    delete instance_;
    instance_ = nullptr;
}

uint32_t ThreadPool::processorCountFromMask(bool readable, uint64_t mask)
{
    if (!readable) {
        return 1;
    }
    // Bit 0 is masked off and counted as the fixed 1, so 0xF gives 1 + 3 = 4 and 0 still gives 1.
    return 1 + static_cast<uint32_t>(std::popcount(mask & 0xFFFFFFFEu));
}

ThreadPool::ThreadPool(uint32_t extraWorkers)
{
    uint64_t mask = 0;
    const bool readable = host::processAffinityMask(mask);
    processorCount_ = processorCountFromMask(readable, mask);

    const uint32_t count = extraWorkers + processorCount_;
    workers_.resize(count);
    // Every event exists before the first thread starts, since a worker indexes workers_ as it
    // ends.
    for (size_t i = 0; i < count; ++i) {
        workers_[i].ended = std::make_unique<Event>(false);
    }
    for (size_t i = 0; i < count; ++i) {
        workers_[i].thread = std::thread([this, i] { workerLoop(i); });
    }
}

ThreadPool::~ThreadPool()
{
    shutdown();
}

void ThreadPool::enqueue(Thread* job, Event* done)
{
    queueMutex_.wait();
    queue_.emplace_back(job, done);
    queueMutex_.release();
    work_.release();
}

void ThreadPool::workerLoop(size_t index)
{
    host::lowerCurrentThreadPriority();
    work_.acquire();
    queueMutex_.wait();
    while (!stop_) {
        if (queue_.empty()) {
            // A wake-up without a job; wait for the next one.
            queueMutex_.release();
        } else {
            auto [job, done] = queue_.front();
            queue_.pop_front();
            // Unlocked before the run, so other workers can take jobs meanwhile.
            queueMutex_.release();
            job->run();
            // The last use of the job and its event: a thread waiting on the event may destroy
            // both from here on.
            done->set();
        }
        work_.acquire();
        queueMutex_.wait();
    }
    queueMutex_.release();
    workers_[index].ended->set();
}

void ThreadPool::shutdown()
{
    queueMutex_.wait();
    stop_ = true;
    queueMutex_.release();

    // A release may wake a different worker than the one awaited, so keep
    // waking until this one has ended.
    for (Worker& worker : workers_) {
        do {
            work_.release();
        } while (!worker.ended->waitFor(1));
        worker.thread.join();
    }
    workers_.clear();
    queue_.clear();
}
