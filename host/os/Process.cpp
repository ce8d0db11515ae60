#include "host/os/Process.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace host {

bool processAffinityMask(uint64_t& mask)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return false;
    }
    mask = 0;
    for (int i = 0; i < 64; ++i) {
        if (CPU_ISSET(i, &set)) {
            mask |= uint64_t{1} << i;
        }
    }
    return true;
}

void lowerCurrentThreadPriority()
{
    // On Linux a thread's nice value is per thread when addressed by its tid.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, tid);
    setpriority(PRIO_PROCESS, tid, current + 2);
}

} // namespace host
