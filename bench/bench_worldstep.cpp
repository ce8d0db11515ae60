// One world step of a game in play: the headless game started from the
// built data/game.dat, a world generated, the player at its start walking
// left and right and firing its repeating gun (weapon ring position 2)
// among the slimes around the start. Times the world's share of a play
// step (the updates, the contacts, the draw-node passes and the layers'
// upload) and counts the heap allocations made inside it.
#include "characters/MyCharacter.h"
#include "engine/graphics/Graphics.h"
#include "characters/mysterya/Weapons.h"
#include "characters/action/InputBits.h"
#include "engine/input/LogicalButtons.h"
#include "engine/object/ObjectCategory.h"
#include "world/WorldContext.h"
#include "world/WorldPasses.h"

#include "support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Allocations made by this thread while counting is on.
thread_local bool counting = false;
thread_local uint64_t allocations = 0;

void* allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    std::abort();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counting) {
        ++allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    std::abort();
}

// The player's buttons for step i: 90 steps walking left, 60 firing, 90
// walking right, 60 firing, so it stays near its start.
uint32_t buttonsAt(uint64_t i)
{
    const uint64_t phase = i % 300;
    if (phase < 90) {
        return kInputLeft;
    }
    if (phase < 150) {
        return kInputFire;
    }
    if (phase < 240) {
        return kInputRight;
    }
    return kInputFire;
}

void holdButtons(GameHarness& harness, uint32_t mask)
{
    for (uint32_t id = 0; id < LogicalButton::Polled; ++id) {
        harness.input.setKey(LogicalButtons::keyOf(id), (mask & (1u << id)) != 0);
    }
    harness.game->pollButtons();
}

// Keeps the player alive, armed and holding the repeating gun, so every
// step is one of play.
void keepPlaying(MyCharacter& player)
{
    player.status.hp = player.status.hpMax;
    player.status.mp = player.status.mpMax;
    const MysteryA::Weapon* gun = MysteryA::weaponOf(2);
    player.weaponState.setCode(2);
    if (gun && player.weaponState.magazine(gun->magazineByte) == 0) {
        player.weaponState.setMagazine(gun->magazineByte, static_cast<uint8_t>(gun->capacity));
    }
}

// The harness's game with a world in play, past the fall at its start;
// with slimes false, the same world without its enemies.
WorldContext* startPlaying(GameHarness& harness, bool slimes, uint64_t& i)
{
    harness.start();
    WorldContext* world = WorldContext::instance;
    if (!world) {
        return nullptr;
    }
    world->beginPlay();
    if (!slimes) {
        TaskList* enemies = world->getPool(ObjectCategory::Enemies);
        while (Task* first = enemies->getFirst()) {
            delete first;
        }
    }
    for (; i < 60; ++i) {
        holdButtons(harness, buttonsAt(i));
        WorldPasses::run(*world);
    }
    return world;
}

double microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The whole world step, as the play scene runs it; argument 0 takes the
// enemies out first, to show the slimes' share.
void BM_WorldStep(benchmark::State& state)
{
    GameHarness harness;
    uint64_t i = 0;
    WorldContext* world = startPlaying(harness, state.range(0) != 0, i);
    if (!world) {
        state.SkipWithError("the game made no world");
        return;
    }
    uint64_t counted = 0;
    uint64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (MyCharacter* player = world->getPlayer()) {
            keepPlaying(*player);
        }
        holdButtons(harness, buttonsAt(i++));
        allocations = 0;
        state.ResumeTiming();
        // Only the step counts: the benchmark's own pause and resume
        // allocate.
        counting = true;
        WorldPasses::run(*world);
        counting = false;
        state.PauseTiming();
        counted += allocations;
        ++steps;
        state.ResumeTiming();
    }
    if (steps > 0) {
        state.counters["allocations_per_step"] = static_cast<double>(counted) / static_cast<double>(steps);
    }
    state.counters["enemies"] = static_cast<double>(world->getPool(ObjectCategory::Enemies)->getActiveCount());
    world->endPlay();
}
BENCHMARK(BM_WorldStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same step cut into its parts, in WorldPasses::run's order, each timed
// on its own: the frame's set-up (lists emptied, active range), the update
// passes, the contacts, the draw-node passes and the layers' upload.
void BM_WorldStepParts(benchmark::State& state)
{
    GameHarness harness;
    uint64_t i = 0;
    WorldContext* world = startPlaying(harness, true, i);
    const Graphics* graphics = Graphics::getInstance();
    if (!world || !graphics) {
        state.SkipWithError("the game made no world");
        return;
    }
    const auto width = static_cast<float>(graphics->getWidth());
    const auto height = static_cast<float>(graphics->getHeight());
    double frame = 0.0;
    double updates = 0.0;
    double collides = 0.0;
    double draws = 0.0;
    double uploads = 0.0;
    for (auto _ : state) {
        MyCharacter* player = world->getPlayer();
        if (player) {
            keepPlaying(*player);
        }
        holdButtons(harness, buttonsAt(i++));

        auto start = std::chrono::steady_clock::now();
        ++world->frameCount;
        if (world->blink) {
            world->blink->update();
        }
        WorldPasses::clearFrame(*world);
        if (player) {
            WorldPasses::setActiveRange(*world, player->position, width, height);
        }
        frame += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        WorldPasses::updatePasses(*world);
        updates += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        WorldPasses::collidePasses(*world);
        collides += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        WorldPasses::drawPasses(*world);
        draws += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        WorldPasses::upload(*world);
        uploads += microsecondsSince(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frame / n;
    state.counters["update_us"] = updates / n;
    state.counters["collide_us"] = collides / n;
    state.counters["draw_us"] = draws / n;
    state.counters["upload_us"] = uploads / n;
    state.counters["screen_w"] = width;
    state.counters["screen_h"] = height;
    state.counters["blocks"] = static_cast<double>(world->getPool(ObjectCategory::Blocks)->getActiveCount());
    world->endPlay();
}
BENCHMARK(BM_WorldStepParts)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

BENCHMARK_MAIN();
