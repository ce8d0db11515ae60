// Task pools and the pooled red-black tree: placement, one update pass, sort,
// and the hit history's insert/erase/find over a full pool.
#include "engine/task/Mover.h"
#include "engine/task/Node.h"
#include "engine/task/RedBlackTree.h"
#include "engine/task/TaskList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Serves both as the pool's size and as the number of tasks placed per round, so each round fills
// the pool exactly.
constexpr uint32_t kTasks = 65533;

class BenchMover : public Mover {
public:
    // Does as little as possible, one count and one addition, so an update pass mostly measures
    // the list's own walk and the virtual call.
    bool update() override
    {
        ++frameCounter;
        position.x += velocity.x;
        return true;
    }
};
constexpr uint32_t kMoverSlot = TaskList::slotSizeFor<BenchMover>(64);

void BM_TaskListTailPlaceUpdateClear(benchmark::State& state)
{
    // The pool is allocated once, outside the timing; the rounds only reuse its slots.
    TaskList list(kMoverSlot, kTasks);
    for (auto _ : state) {
        for (uint32_t i = 0; i < kTasks; ++i) {
            benchmark::DoNotOptimize(TaskList::createBack<BenchMover>(&list));
        }
        list.updateAll();
        // Without this the next round would find no free slot. Clearing is timed here, so an item
        // stands for one task placed, updated and removed.
        list.clear();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskListTailPlaceUpdateClear)->Unit(benchmark::kMillisecond);

// Equal priorities: each new task goes before the first, so the walk is short.
void BM_TaskListPriorityPlaceEqualUpdateClear(benchmark::State& state)
{
    TaskList list(kMoverSlot, kTasks);
    for (auto _ : state) {
        for (uint32_t i = 0; i < kTasks; ++i) {
            // This form of new takes the list and a priority, and puts the task in one of the
            // list's slots. Nothing deletes it here; list.clear() removes it.
            benchmark::DoNotOptimize(new (&list, 1.0f) BenchMover);
        }
        list.updateAll();
        list.clear();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskListPriorityPlaceEqualUpdateClear)->Unit(benchmark::kMillisecond);

// Random priorities: the walk is linear, so placing n tasks costs n^2 / 4.
void BM_TaskListPriorityPlaceRandom(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> priority(0.0f, 1000.0f);
    // Drawn before timing from a fixed seed, so every round places the same priorities in the same
    // order.
    std::vector<float> priorities(count);
    for (float& p : priorities) {
        p = priority(random);
    }
    TaskList list(kMoverSlot, count);
    for (auto _ : state) {
        for (const float p : priorities) {
            benchmark::DoNotOptimize(new (&list, p) BenchMover);
        }
        // Only placement is timed here, unlike in the two benchmarks above. By the n^2 / 4
        // estimate, 1,024 tasks cost about 262,000 steps and 4,096 about 4.2 million, so four
        // times the tasks take some sixteen times as long.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TaskListPriorityPlaceRandom)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_TaskListUpdateAll(benchmark::State& state)
{
    TaskList list(kMoverSlot, kTasks);
    // Placed once before the loop, so the timing holds nothing but update passes over a full list.
    for (uint32_t i = 0; i < kTasks; ++i) {
        TaskList::createBack<BenchMover>(&list);
    }
    for (auto _ : state) {
        list.updateAll();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskListUpdateAll)->Unit(benchmark::kMillisecond);

// A draw layer's sort: priorities read through a virtual call, shuffled each
// round outside the timing.
class KeyedTask : public Task {
public:
    // The task keeps only a pointer, so the key must outlive it and stay at the same address.
    explicit KeyedTask(const float* key) : key_(key) {}
    float getPriority() const override { return *key_; }

private:
    const float* key_;
};

void BM_TaskListSortByPriority(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> key(0.0f, 4096.0f);
    // Sized once and never resized, because each task points at its own element. Being declared
    // before the list, it is also destroyed after it.
    std::vector<float> keys(count);
    TaskList list(TaskList::slotSizeFor<KeyedTask>(32), count);
    for (uint32_t i = 0; i < count; ++i) {
        TaskList::createBack<KeyedTask>(&list, &keys[i]);
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (float& k : keys) {
            // The tasks see the new keys through their pointers. Without fresh keys every round
            // after the first would sort a list already in order.
            k = key(random);
        }
        state.ResumeTiming();
        list.sortByPriority();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TaskListSortByPriority)->Arg(4096)->Arg(kTasks)->Unit(benchmark::kMicrosecond);

using Tree = RedBlackTree<uint64_t>;

class BenchNode : public Node<uint64_t> {};

// The seed fixes the sequence. With 64 random bits per key, duplicates within one tree's capacity
// are extremely unlikely.
std::vector<uint64_t> randomKeys(uint32_t count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::vector<uint64_t> keys(count);
    for (uint64_t& k : keys) {
        k = random();
    }
    return keys;
}

void BM_RedBlackTreeInsertErase1024(benchmark::State& state)
{
    const std::vector<uint64_t> keys = randomKeys(Tree::kCapacity, 3u);
    // The same keys in another order, so every lookup succeeds and each round ends with an empty
    // tree, leaving room for the next full set.
    std::vector<uint64_t> eraseOrder = keys;
    std::shuffle(eraseOrder.begin(), eraseOrder.end(), std::mt19937(5u));
    Tree tree;
    for (auto _ : state) {
        for (const uint64_t k : keys) {
            benchmark::DoNotOptimize(tree.create<BenchNode>(k));
        }
        for (const uint64_t k : eraseOrder) {
            // The lookup is timed along with the erase, so an item covers one insertion, one find
            // and one erase.
            tree.erase(tree.find(k));
        }
    }
    state.SetItemsProcessed(state.iterations() * Tree::kCapacity);
}
BENCHMARK(BM_RedBlackTreeInsertErase1024)->Unit(benchmark::kMicrosecond);

// The tree is filled once and then only read. Every key searched for is present, so failed lookups
// are not measured.
void BM_RedBlackTreeFindIn1024(benchmark::State& state)
{
    const std::vector<uint64_t> keys = randomKeys(Tree::kCapacity, 3u);
    Tree tree;
    for (const uint64_t k : keys) {
        tree.create<BenchNode>(k);
    }
    for (auto _ : state) {
        for (const uint64_t k : keys) {
            benchmark::DoNotOptimize(tree.find(k));
        }
    }
    state.SetItemsProcessed(state.iterations() * Tree::kCapacity);
}
BENCHMARK(BM_RedBlackTreeFindIn1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
