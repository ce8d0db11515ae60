/*
 * Serves reads from a byte range, keeping position_ at or below size_ so the remaining count
 * cannot wrap.
 */
#include "engine/io/MemoryInputStream.h"

#include <algorithm>
#include <cstring>

bool MemoryInputStream::seek(uint64_t position)
{
    if (position > size_) {
        return false;
    }
    position_ = static_cast<size_t>(position);
    return true;
}

size_t MemoryInputStream::read(void* destination, size_t n)
{
    // With 2 bytes left, asking for 5 returns 2.
    const size_t got = std::min(n, size_ - position_);
    if (got > 0) {
        std::memcpy(destination, data_ + position_, got);
    }
    position_ += got;
    return got;
}
