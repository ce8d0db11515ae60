/*
 * Checks the single process-wide ThreadPool, the Thread jobs it runs, and the Semaphore and Event
 * they are synchronised with. A job needs an existing pool to start, runs on one of the workers
 * and is waited for with join. Starting a job that is still running blocks the caller until that
 * run has ended, and several tests rest on this. Each test that creates a pool destroys it again,
 * since the next one may expect there to be none.
 */
#include "engine/platform/Semaphore.h"
#include "engine/platform/Thread.h"
#include "engine/platform/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts finished runs and notices overlapping ones. The counters are atomic because workers
// change them while the test thread may read them.
class CountingJob : public Thread {
public:
    void run() override
    {
        // Increment and read are one atomic step, so of two overlapping runs at least one sees a
        // value above 1.
        const int now = ++running;
        EXPECT_EQ(now, 1) << "one job object ran twice at once";
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        --running;
        ++runs;
    }
    std::atomic<int> running{0};
    std::atomic<int> runs{0};
    int holdMs = 0;
};

// Reports that it is running and then stays there until the test opens the gate. A test that never
// sets the gate would wait forever in join.
class GateJob : public Thread {
public:
    void run() override
    {
        started.set();
        gate.wait();
    }
    Event started{false};
    Event gate{false};
};

class PoolFixture : public ::testing::Test {
protected:
    // The argument is the number of workers on top of one for each processor.
    void SetUp() override { ASSERT_NE(ThreadPool::create(1), nullptr); }
    void TearDown() override { ThreadPool::destroy(); }
};

} // namespace

TEST(ThreadPoolSizing, ProcessorCountFromAffinityMask)
{
    struct Case { bool readable; uint64_t mask; uint32_t count; };
    // The counts equal one plus the number of set bits from 1 to 31: 0xF has three of those and
    // gives 4. An unreadable mask gives 1 whatever its bits say.
    const Case cases[] = {
        {true, 0x1, 1},
        {true, 0x3, 2},
        {true, 0xF, 4},
        {true, 0x2, 2},                   // bit 0 is always counted as the first
        {true, 0xFFFFFFFF, 32},
        {true, 0xFFFFFFFF00000000ull, 1}, // only bits 1-31 are looked at
        {false, 0xFF, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThreadPool::processorCountFromMask(c.readable, c.mask), c.count) << c.mask;
    }
}

TEST_F(PoolFixture, WorkerCountIsExtraPlusProcessors)
{
    ThreadPool* pool = ThreadPool::getInstance();
    EXPECT_EQ(pool->workerCount(), 1 + pool->processorCount());
    // The second call returns the existing pool and ignores its argument.
    EXPECT_EQ(ThreadPool::create(7), pool);  // one pool per process
}

TEST_F(PoolFixture, JobRunsAndJoins)
{
    CountingJob job;
    EXPECT_TRUE(job.isDone());
    ASSERT_TRUE(job.start());
    job.join();
    EXPECT_EQ(job.runs, 1);
    EXPECT_TRUE(job.isDone());
}

TEST_F(PoolFixture, StartingARunningJobWaitsForItToFinish)
{
    GateJob job;
    ASSERT_TRUE(job.start());
    // Makes sure the first run is really inside the gate before the second start is tried.
    job.started.wait();

    std::atomic<bool> secondQueued{false};
    // The second start needs a thread of its own: on the test thread it would block before the
    // gate could be opened.
    std::thread starter([&] {
        job.start();
        secondQueued = true;
    });
    // Gives the other thread time to reach start. If it is slow the check below still passes, so
    // the delay cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(secondQueued) << "start returned while the job was still running";
    // The gate stays set, so the second run passes straight through it.
    job.gate.set();
    starter.join();
    job.join();
    EXPECT_TRUE(secondQueued);
}

TEST(ThreadPoolLifecycle, StartWithoutAPoolFails)
{
    CountingJob job;
    EXPECT_FALSE(job.start());
    EXPECT_TRUE(job.isDone());
}

TEST(ThreadPoolLifecycle, DestroyingIdleWorkersIsQuick)
{
    ThreadPool::create(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // let workers park
    const auto begin = std::chrono::steady_clock::now();
    ThreadPool::destroy();
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(ThreadPool::getInstance(), nullptr);
    // Generous: a broken wake-up hangs forever rather than running slow.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(ThreadPoolConcurrency, ManyJobsFromManyThreads)
{
    ThreadPool::create(2);
    constexpr int kJobs = 16;
    constexpr int kRounds = 50;
    CountingJob jobs[kJobs];
    std::thread starters[4];
    for (int s = 0; s < 4; ++s) {
        starters[s] = std::thread([&, s] {
            for (int round = 0; round < kRounds; ++round) {
                // Each thread takes every fourth job, beginning at its own number, so no job is
                // started from two threads. A repeated start waits for the previous run, so none
                // of the 50 rounds is lost or merged.
                for (int j = s; j < kJobs; j += 4) {
                    jobs[j].start();
                }
            }
        });
    }
    for (auto& t : starters) {
        t.join();
    }
    for (auto& job : jobs) {
        job.join();
        EXPECT_EQ(job.runs, kRounds);
    }
    ThreadPool::destroy();
}

TEST(ThreadPoolConcurrency, SemaphoreGuardsSharedState)
{
    // Built without arguments it lets one thread in at a time. The counter is a plain int, so
    // without that exclusion updates could be lost and the total fall short of 40000.
    Semaphore mutex;
    int counter = 0;
    std::thread workers[4];
    for (auto& t : workers) {
        t = std::thread([&] {
            for (int i = 0; i < 10000; ++i) {
                mutex.wait();
                ++counter;
                mutex.release();
            }
        });
    }
    for (auto& t : workers) {
        t.join();
    }
    EXPECT_EQ(counter, 40000);
}

TEST(EventTest, ManualResetStaysSignalled)
{
    Event e(false);
    EXPECT_FALSE(e.isSet());
    EXPECT_FALSE(e.waitFor(1));
    e.set();
    EXPECT_TRUE(e.isSet());
    EXPECT_TRUE(e.waitFor(0));
    EXPECT_TRUE(e.isSet());  // waiting does not reset it
    e.reset();
    EXPECT_FALSE(e.isSet());
}
