// Polls until a condition holds, sleeping a millisecond between looks, for a
// few seconds at most: how tests wait for the load thread.
#pragma once

#include <chrono>
#include <thread>

template <class Done>
bool waitFor(Done done, int attempts = 5000)
{
    for (int attempt = 0; !done(); ++attempt) {
        if (attempt >= attempts) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
