// A job for the thread pool. One Thread object never runs twice at once:
// start waits until the previous run has finished.
#pragma once

#include "engine/platform/Event.h"

class Thread {
public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    virtual void run() = 0;

    // Queues the job on the pool; false when there is no pool.
    bool start();
    void join() const { done_.wait(); }
    bool isDone() const { return done_.isSet(); }

private:
    Event done_{true};
};
