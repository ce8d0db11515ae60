// A semaphore of count 1 and maximum 1, used as a mutex: wait locks,
// release unlocks. Unlike a std::mutex it may be released by another thread.
#pragma once

#include <semaphore>

class Semaphore {
public:
    Semaphore() = default;
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void wait() { semaphore_.acquire(); }
    void release() { semaphore_.release(); }

private:
    std::binary_semaphore semaphore_{1};
};
