// Process-level facts the thread pool needs.
#pragma once

#include <cstdint>

namespace host {

// Bit i set = the process may run on processor i (the first 64 only).
// False when the mask cannot be read.
bool processAffinityMask(uint64_t& mask);

// "Below normal" priority for the calling thread: a small nice value.
// Ignored where the system refuses it.
void lowerCurrentThreadPriority();

} // namespace host
