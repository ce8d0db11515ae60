/*
 * Drives the effect table through its whole life: loadAll() queues a read per row, repeated poll()
 * calls turn finished reads into voices in row order, play() triggers a voice by id, and release()
 * empties the table. The fixture writes a tiny valid WAV for each row first, and single tests then
 * remove or damage files or hold the load thread. Results are read from the headless device's
 * record of plays, the table's entries and the log. The last test checks the music list, which has
 * the same kind of interface but queues nothing.
 */
#include "engine/sound/MusicList.h"
#include "engine/sound/SoundEffectTable.h"
#include "host/audio/SoundBuffer.h"

#include "SoundFixture.h"
#include "WavBytes.h"
#include "engine/io/LoadHandle.h"
#include "support/LoadThreadStop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoundEffectTableTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The files must exist before loadAll() requests them, so they are written here. A test
        // that wants a failure changes its file afterwards and before loading.
        for (const SoundRow& row : SoundEffectTable::rows()) {
            files->write(row.file, wavtest::canonical(1, 22050, 16, wavtest::pcm16({100, 200, 300, 400})));
        }
    }
    // Polls as the loading screen does until every effect was looked at.
    bool polled() { return soundtest::waitFor([&] { return table.poll(); }); }
    // Indexes the rows without a range check, so it takes only ids that have a row, not None.
    const char* file(SoundEffectId id) { return SoundEffectTable::rows()[static_cast<size_t>(id)].file; }
    // Plays one effect and returns the volume it played at.
    int32_t playedVolume(SoundEffectId id)
    {
        device().clearPlays();
        table.play(id);
        EXPECT_EQ(device().plays().size(), 1u);
        // When nothing was played, returns 1 instead of indexing an empty list. Expected volumes
        // are 0 or below, so 1 cannot match by chance.
        return device().plays().empty() ? 1 : device().plays()[0].volume;
    }

    // Being a member, the table is constructed before SetUp creates the device and loader, and
    // destroyed after TearDown.
    SoundEffectTable table;
};

} // namespace

TEST_F(SoundEffectTableTest, RowsNameTheirFilesInIdOrder)
{
    // 28 rows give the valid ids 0 to 27. Ids index the rows directly, so reordering either side
    // would make effects play the wrong file.
    ASSERT_EQ(table.getCount(), 28);
    for (const SoundRow& row : SoundEffectTable::rows()) {
        EXPECT_EQ(std::string(row.file), std::string("data/game/se/") + row.name);
    }
    EXPECT_STREQ(SoundEffectTable::rows()[0].name, "guard00.wav");
    EXPECT_STREQ(SoundEffectTable::rows()[static_cast<size_t>(SoundEffectId::LevelUp)].name, "levelup.wav");
    EXPECT_STREQ(SoundEffectTable::rows()[27].name, "select00.wav");
    EXPECT_STREQ(MusicList::row().file, "data/bgm/vantrisk.wav");
    EXPECT_STREQ(MusicList::row().name, "vantrisk.wav");
}

TEST_F(SoundEffectTableTest, LoadsEveryEffectAndPlaysItsOwnSamples)
{
    table.loadAll();
    // Remembers the data objects by address, so the second loadAll() is caught if it replaces one
    // of them.
    std::vector<const SoundData*> queued;
    for (int32_t i = 0; i < table.getCount(); ++i) {
        ASSERT_NE(table.entry(i).data, nullptr) << i;
        queued.push_back(table.entry(i).data.get());
    }
    table.loadAll();  // entries with data are not queued again
    for (int32_t i = 0; i < table.getCount(); ++i) {
        EXPECT_EQ(table.entry(i).data.get(), queued[static_cast<size_t>(i)]) << i;
    }
    ASSERT_TRUE(polled());
    EXPECT_FALSE(table.reportError());
    EXPECT_FALSE(table.anyFailed());

    table.play(SoundEffectId::Gun02);
    table.play(SoundEffectId::Gun02);
    table.play(SoundEffectId::Select00);
    ASSERT_EQ(device().plays().size(), 3u);
    // One voice per effect, so a second trigger restarts the same buffer.
    EXPECT_EQ(device().plays()[0].bufferId, device().plays()[1].bufferId);
    EXPECT_EQ(device().plays()[0].bufferId, table.getVoice(SoundEffectId::Gun02)->getBuffer()->id());
    EXPECT_EQ(device().plays()[2].bufferId, table.getVoice(SoundEffectId::Select00)->getBuffer()->id());
    EXPECT_FALSE(device().plays()[0].looping);
}

TEST_F(SoundEffectTableTest, PlaysNothingForNoneOrIdsOutsideTheTable)
{
    table.loadAll();
    ASSERT_TRUE(polled());
    table.play(SoundEffectId::None);
    // The table ends at id 27, so 29 lies past its end and -1 before its start. Both must be
    // ignored, not used as an index.
    table.play(static_cast<SoundEffectId>(29));
    table.play(static_cast<SoundEffectId>(-1));
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(SoundEffectTableTest, PollStopsAtTheFirstEffectStillLoading)
{
    // Every read but Gun01's is served; Gun01's waits behind the held load
    // thread. The test's own reads go first in the queue and the table shares
    // them, so only Gun01's read is the table's and it comes last.
    Loader& loader = *Loader::getInstance();
    LoadThreadStop first("stop-first");
    ASSERT_TRUE(first.waitUntilHeld());
    std::vector<LoadHandle*> served;
    for (const SoundRow& row : SoundEffectTable::rows()) {
        if (row.file != std::string(file(SoundEffectId::Gun01))) {
            // emplace_back() appends a null pointer and returns a reference to it, which
            // requestRead() fills with the handle.
            loader.requestRead(served.emplace_back(), row.file);
        }
    }
    table.loadAll();
    queuePassWrites(static_cast<int>(served.size()) - 1);
    LoadThreadStop second("stop-second");
    first.resume();
    ASSERT_TRUE(second.waitUntilHeld());
    for (LoadHandle* handle : served) {
        ASSERT_TRUE(handle->isDone()) << handle->getName();
    }

    // One unfinished effect makes the whole poll return false. Gun00 stands before it in the table
    // and so already has its voice.
    EXPECT_FALSE(table.poll());
    EXPECT_NE(table.getVoice(SoundEffectId::Gun00), nullptr);
    EXPECT_EQ(table.getVoice(SoundEffectId::Gun01), nullptr);
    // Later effects, though their reads are done, were not looked at.
    EXPECT_EQ(table.getVoice(SoundEffectId::Gun02), nullptr);
    EXPECT_TRUE(table.entry(6).loading);
    // Polling again with nothing changed gives the same answer; the walk does not skip past the
    // entry that is still pending.
    EXPECT_FALSE(table.poll());

    second.resume();
    EXPECT_TRUE(polled());
    for (int32_t i = 0; i < 28; ++i) {
        EXPECT_NE(table.getVoice(static_cast<SoundEffectId>(i)), nullptr) << i;
        EXPECT_FALSE(table.entry(i).loading) << i;
    }
    // These are the test's own shares of the reads, separate from the table's, so it has to give
    // them back itself.
    for (LoadHandle*& handle : served) {
        loader.release(handle);
    }
}

TEST_F(SoundEffectTableTest, ReportsTheFirstFailedEffectByName)
{
    // Two kinds of failure: Crash01's file is missing, while Voice02's exists but holds 50 zero
    // bytes and no WAV header.
    files->remove(file(SoundEffectId::Crash01));
    files->write(file(SoundEffectId::Voice02), std::vector<uint8_t>(50, 0));
    table.loadAll();
    // Failed effects do not hold up loading: poll() still ends with true, and the failures show
    // only in the entries.
    EXPECT_TRUE(polled());
    EXPECT_TRUE(table.entry(3).failed);
    EXPECT_TRUE(table.entry(17).failed);
    // Asking without reporting logs nothing.
    EXPECT_TRUE(table.anyFailed());
    EXPECT_EQ(Log::getInstance()->text(), L"");
    EXPECT_EQ(table.getVoice(SoundEffectId::Crash01), nullptr);
    // A failed effect plays nothing; the others still do.
    table.play(SoundEffectId::Crash01);
    EXPECT_TRUE(device().plays().empty());
    table.play(SoundEffectId::Crash00);
    EXPECT_EQ(device().plays().size(), 1u);

    EXPECT_TRUE(table.reportError());
    // Two effects failed, yet only the first in table order is logged, by its row name without the
    // folder.
    EXPECT_EQ(Log::getInstance()->text(), L"Read file ERROR! : crash01.wav\n");
    EXPECT_TRUE(table.reportError());  // asked again, it says so again
    EXPECT_EQ(Log::getInstance()->text(), L"Read file ERROR! : crash01.wav\nRead file ERROR! : crash01.wav\n");
}

TEST_F(SoundEffectTableTest, VolumeIsTheWholePartOfTheSinglePrecisionProductMinus100)
{
    table.loadAll();
    ASSERT_TRUE(polled());
    struct Case {
        uint32_t level;
        SoundEffectId id;  // its row's factor in the comment
        int32_t volume;
    };
    // The volume is trunc(level x factor) - 100 in decibels, stored in hundredths. Level 80 with
    // 0.82 gives 65.6, cut to 65, then -35 and -3500. The product must be rounded to float before
    // the cut: 0.7f is slightly below 0.7, so a double product of 80 x 0.7f is 55.99... and would
    // give -4500 instead of -4400.
    const Case cases[] = {
        {80, SoundEffectId::Guard00, -3600},      // 0.8
        {80, SoundEffectId::Crash00, -4400},      // 0.7: 80 x 0.7f rounds to 56.0f
        {80, SoundEffectId::Gun01, -4000},        // 0.75
        {80, SoundEffectId::Explosion00, -3500},  // 0.82
        {80, SoundEffectId::Explosion01, -2800},  // 0.9: 80 x 0.9f rounds to 72.0f
        {80, SoundEffectId::Voice01, -4300},      // 0.72
        {80, SoundEffectId::Voice02, -3900},      // 0.77
        {80, SoundEffectId::Voice03, -3800},      // 0.78
        {100, SoundEffectId::Guard00, -2000},
        {100, SoundEffectId::Gun00, -3000},  // 0.7: 100 x 0.7f rounds to 70.0f
        {255, SoundEffectId::Guard00, -2000},  // above 100 counts as 100
        {0, SoundEffectId::Pause00, -10000},
        {1, SoundEffectId::Ok00, -10000},  // 0.8 dB truncates to 0: -100, silent
    };
    for (const Case& c : cases) {
        // The voices already exist here, so the new level has to reach them without loading
        // anything again.
        table.setVolume(c.level);
        EXPECT_EQ(playedVolume(c.id), c.volume) << c.level << " " << static_cast<int>(c.id);
    }
}

TEST_F(SoundEffectTableTest, ReleaseFreesDataBeforeVoicesAndLeavesNothingToPlay)
{
    table.loadAll();
    ASSERT_TRUE(polled());
    table.play(SoundEffectId::LevelUp);
    // Four samples at 22050 Hz last about 8.7 output frames at 48 kHz. After one frame the effect
    // is still sounding, so the silence checked below is the work of release().
    render(1);
    EXPECT_GT(files->bytesInUse(), 0);
    table.release();
    EXPECT_EQ(table.getCount(), 0);
    EXPECT_EQ(files->bytesInUse(), 0) << "every read given back";
    EXPECT_EQ(render(4)[0], 0.0f);
    device().clearPlays();
    // With no entries left, play() and setVolume() do nothing, poll() has nothing to wait for and
    // returns true, and no error is reported.
    table.play(SoundEffectId::LevelUp);
    table.setVolume(50);
    EXPECT_TRUE(table.poll());
    EXPECT_FALSE(table.reportError());
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(SoundEffectTableTest, MusicListHasOneTrackThatNeverLoads)
{
    MusicList music;
    EXPECT_EQ(music.getCount(), 1);
    // With no read queued there is nothing to wait for, so the first poll already returns true,
    // and the track still has no voice.
    EXPECT_TRUE(music.poll());
    EXPECT_FALSE(music.logLoadError());
    music.setVolume(100);
    EXPECT_EQ(music.getVoice(0), nullptr);
    EXPECT_EQ(music.entry(0).data, nullptr) << "nothing was queued";
    EXPECT_TRUE(Log::getInstance()->text().empty());
    music.release();
    EXPECT_EQ(music.getCount(), 0);
}
