// Marks the storage of free pool slots as unreadable under AddressSanitizer,
// so a use of a deleted pooled object is caught even though the pool's block
// itself stays allocated. Does nothing in other builds.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QD_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QD_POOL_POISON 1
#endif
#endif

#ifdef QD_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

inline void poisonSlotStorage([[maybe_unused]] void* storage, [[maybe_unused]] std::size_t size)
{
#ifdef QD_POOL_POISON
    ASAN_POISON_MEMORY_REGION(storage, size);
#endif
}

inline void unpoisonSlotStorage([[maybe_unused]] void* storage, [[maybe_unused]] std::size_t size)
{
#ifdef QD_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(storage, size);
#endif
}
