/*
 * Hands a job to the pool, with done_ holding back a second run until the first ends.
 */
#include "engine/platform/Thread.h"

#include "engine/platform/ThreadPool.h"

Thread::~Thread()
{
    done_.close();
}

bool Thread::start()
{
    ThreadPool* pool = ThreadPool::getInstance();
    if (!pool) {
        return false;
    }
    done_.wait();
    done_.reset();
    pool->enqueue(this, &done_);
    return true;
}
