// One recorded input of a character: its bits and the world frame it came in.
#pragma once

#include <cstdint>

struct InputHistoryEntry {
    uint32_t bits = 0;
    uint32_t frame = 0;  // WorldContext::frameCount when recorded
};

// Entries a character keeps, newest first.
inline constexpr uint32_t kInputHistoryLength = 16;
