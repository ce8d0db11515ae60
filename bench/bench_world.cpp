// What the world context costs at every start of the game: the time of
// WorldContext::create and the resident memory it adds, and a whole game
// opened and closed on it. Run without a graphics device, so the layers'
// vertex arrays exist but no GPU buffers are made.
#include "world/WorldContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Resident set size in MiB, from /proc/self/statm.
double residentMiB()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) {
        return 0.0;
    }
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2) {
        return 0.0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_WorldContextCreate(benchmark::State& state)
{
    double added = 0.0;
    for (auto _ : state) {
        const double before = residentMiB();
        auto world = std::make_unique<WorldContext>(nullptr);
        world->create();
        benchmark::DoNotOptimize(world->pools[0].get());
        state.PauseTiming();
        added = residentMiB() - before;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = added;
}
BENCHMARK(BM_WorldContextCreate)->Unit(benchmark::kMillisecond);

// An empty game (no generator yet): beginPlay and endPlay on a made world.
void BM_WorldContextBeginEndPlay(benchmark::State& state)
{
    WorldContext world(nullptr);
    world.create();
    for (auto _ : state) {
        world.beginPlay();
        world.endPlay();
    }
}
BENCHMARK(BM_WorldContextBeginEndPlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
