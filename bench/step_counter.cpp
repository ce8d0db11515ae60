// Preloaded into the real game by scripts/cpu-bench.sh: counts the updates
// and the presented frames without changing the game. Every update reads the
// keyboard once (SDL_GetKeyboardState) and every present swaps the window
// (SDL_GL_SwapWindow); the two counts sit in the file QD_STEP_COUNTS names,
// two little-endian 64-bit words the script reads while the game runs.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

struct Counts {
    std::atomic<uint64_t> updates;
    std::atomic<uint64_t> presents;
};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

Counts* mapCounts()
{
    const char* path = std::getenv("QD_STEP_COUNTS");
    if (path == nullptr) {
        return nullptr;
    }
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return nullptr;
    }
    void* memory = MAP_FAILED;
    if (ftruncate(fd, sizeof(Counts)) == 0) {
        memory = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    return memory == MAP_FAILED ? nullptr : static_cast<Counts*>(memory);
}

Counts* counts()
{
    static Counts* const mapped = mapCounts();
    return mapped;
}

template <class F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

const unsigned char* SDL_GetKeyboardState(int* numkeys)
{
    static const auto real = next<const unsigned char* (*)(int*)>("SDL_GetKeyboardState");
    if (Counts* c = counts()) {
        c->updates.fetch_add(1, std::memory_order_relaxed);
    }
    return real(numkeys);
}

void SDL_GL_SwapWindow(void* window)
{
    static const auto real = next<void (*)(void*)>("SDL_GL_SwapWindow");
    if (Counts* c = counts()) {
        c->presents.fetch_add(1, std::memory_order_relaxed);
    }
    real(window);
}

} // extern "C"
