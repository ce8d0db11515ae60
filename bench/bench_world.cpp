// What the world context costs at every start of the game: the time of
// WorldContext::create and the resident memory it adds, a whole game opened
// and closed on it, and the generation of one world. Run without a graphics
// device, so the layers' vertex arrays exist but no GPU buffers are made.
#include "world/WorldContext.h"
#include "world/map/Forest.h"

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

// A whole game opened and closed on a made world: beginPlay, which
// generates a world, and endPlay, which empties it again.
void BM_WorldContextBeginEndPlay(benchmark::State& state)
{
    WorldContext world(nullptr);
    world.create();
    WorldContext::instance = &world;
    for (auto _ : state) {
        world.beginPlay();
        world.endPlay();
    }
    WorldContext::instance = nullptr;
}
BENCHMARK(BM_WorldContextBeginEndPlay)->Unit(benchmark::kMillisecond);

// One world generated into an empty map, over a few seeds; emptying it again
// is not timed. Reports how much of the shared chunk-node pool and of the
// block and tile pools a world takes. Without image lists the tiles' image
// look-up fails at once.
void BM_WorldGenerate(benchmark::State& state)
{
    WorldContext world(nullptr);
    world.create();
    WorldContext::instance = &world;
    uint32_t seed = 1;
    double nodes = 0.0;
    double blocks = 0.0;
    double tiles = 0.0;
    double worlds = 0.0;
    for (auto _ : state) {
        world.map->generate(seed);
        state.PauseTiming();
        nodes += world.activeChunks->getNodes().getActiveCount();
        blocks += world.getPool(ObjectCategory::Blocks)->getActiveCount();
        tiles += world.getPool(ObjectCategory::Tiles)->getActiveCount();
        worlds += 1.0;
        world.endPlay();
        seed = seed * 1664525u + 1013904223u;
        state.ResumeTiming();
    }
    WorldContext::instance = nullptr;
    if (worlds > 0.0) {
        state.counters["chunk_nodes"] = nodes / worlds;
        state.counters["block_slots"] = blocks / worlds;
        state.counters["tiles"] = tiles / worlds;
    }
}
BENCHMARK(BM_WorldGenerate)->Unit(benchmark::kMillisecond);

// The generator's own share: the same steps on a map of its own, which makes
// no tiles and no blocks (so its cells stay empty and more attempts succeed).
void BM_WorldGenerateWithoutObjects(benchmark::State& state)
{
    Forest map;
    uint32_t seed = 1;
    for (auto _ : state) {
        map.generate(seed);
        state.PauseTiming();
        map.reset();
        seed = seed * 1664525u + 1013904223u;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldGenerateWithoutObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
