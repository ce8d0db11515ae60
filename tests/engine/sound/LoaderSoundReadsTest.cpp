// The game's own sound effects, packed by the build, load through the real
// loader and the sound table's poll.
#include "engine/sound/LoaderSoundReads.h"

#include "SoundFixture.h"
#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "engine/sound/SoundEffectTable.h"
#include "engine/util/WideText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Adds the real chain on top of the base fixture: a thread pool, a loader that reads only from the
// packed game.dat, and loaderReads installed as the reader behind the sounds.
class LoaderSoundReadsTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        ThreadPool::create(1);
        Loader::create({std::string(QD_BINARY_DIR) + "/data/game.dat"}, Loader::Mode::ArchivesOnly);
        SoundFileReads::install(&loaderReads);
    }
    void TearDown() override
    {
        // The installed hook points at a member of this fixture and works through the loader, so
        // it is taken out before the loader goes.
        SoundFileReads::install(nullptr);
        Loader::destroy();
        ThreadPool::destroy();
        SoundFixture::TearDown();
    }

    // Polls as the loading screen does, once per frame, with a generous limit.
    template <typename Table>
    bool pollUntilLoaded(Table& table)
    {
        // 1800 polls with 16 ms sleeps between them allow at least 28.8 seconds before giving up.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (table.poll()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return false;
    }

    LoaderSoundReads loaderReads;
};

} // namespace

TEST_F(LoaderSoundReadsTest, EveryGeneratedEffectLoadsAndPlays)
{
    SoundEffectTable table;
    table.loadAll();
    ASSERT_TRUE(pollUntilLoaded(table));
    EXPECT_FALSE(table.reportError()) << narrow(Log::getInstance()->text());
    for (size_t id = 0; id < SoundEffectTable::rows().size(); ++id) {
        table.play(static_cast<SoundEffectId>(id));
    }
    EXPECT_EQ(device().plays().size(), SoundEffectTable::rows().size());
    table.release();
    // Zero shows that releasing the table gave its reads back to the loader.
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
}

TEST_F(LoaderSoundReadsTest, AFileMissingFromTheArchiveFailsItsEntry)
{
    SoundFileReads::Read* read = loaderReads.requestRead("data/game/se/missing.wav");
    ASSERT_NE(read, nullptr);
    // Waits about 5 seconds at most, 500 sleeps of 10 ms. A failed read must still become done, or
    // a caller polling isDone() would wait forever.
    for (int i = 0; i < 500 && !read->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(read->isDone());
    EXPECT_TRUE(read->isFailed());
    loaderReads.release(read);
}
