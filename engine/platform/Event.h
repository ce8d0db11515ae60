// A manual-reset event: stays signalled until reset.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class Event {
public:
    explicit Event(bool initial) : signalled_(initial) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    bool isSet() const;
    void wait() const;
    // True when signalled within the time.
    bool waitFor(uint32_t milliseconds) const;
    // Wakes every waiter; the event reads as set from then on.
    void close();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool signalled_;
};
