// The game's own sound effects, packed by the build, load through the real
// loader and the sound table's poll.
#include "engine/sound/SoundEffectTable.h"

#include "SoundFixture.h"
#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "engine/util/WideText.h"

#include <gtest/gtest.h>

namespace {

class GameSoundEffectsTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        files.reset();  // the build's archive in place of loose files
        ThreadPool::create(1);
        Loader::create({std::string(QD_BINARY_DIR) + "/data/game.dat"}, Loader::Mode::ArchivesOnly);
    }
    void TearDown() override
    {
        Loader::destroy();
        ThreadPool::destroy();
        SoundFixture::TearDown();
    }
};

} // namespace

TEST_F(GameSoundEffectsTest, EveryGeneratedEffectLoadsAndPlays)
{
    SoundEffectTable table;
    table.loadAll();
    // The loading screen polls once a frame; a generous limit.
    ASSERT_TRUE(soundtest::waitFor([&] { return table.poll(); }));
    EXPECT_FALSE(table.reportError()) << narrow(Log::getInstance()->text());
    for (size_t id = 0; id < SoundEffectTable::rows().size(); ++id) {
        table.play(static_cast<SoundEffectId>(id));
    }
    EXPECT_EQ(device().plays().size(), SoundEffectTable::rows().size());
    table.release();
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
}

TEST_F(GameSoundEffectsTest, AFileMissingFromTheArchiveFailsItsEntry)
{
    SoundData data("data/game/se/missing.wav");
    ASSERT_TRUE(soundtest::prepared(data));
    EXPECT_TRUE(data.isFailed());
    EXPECT_EQ(data.getBuffer(), nullptr);
}
