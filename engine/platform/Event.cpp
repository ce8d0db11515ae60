#include "engine/platform/Event.h"

#include <chrono>

void Event::set()
{
    // Notify under the lock: a waiter that sees the flag may destroy the
    // event at once (a joined Thread does), which must not overlap notify_all.
    std::lock_guard lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
}

void Event::reset()
{
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool Event::isSet() const
{
    std::lock_guard lock(mutex_);
    return signalled_;
}

void Event::wait() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return signalled_; });
}

bool Event::waitFor(uint32_t milliseconds) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return signalled_; });
}

void Event::close()
{
    set();
}
