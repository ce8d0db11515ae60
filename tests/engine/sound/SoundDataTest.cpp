/*
 * Follows one sound from file to output: SoundData requests a read and turns it into a buffer once
 * prepare() finds the read done, and SoundVoice then plays from that data. The tests write a small
 * WAV into the working folder, poll until the data is prepared, and judge the result by rendered
 * samples, buffer state or the device's record of plays. They also pin down who owns what: data
 * and voice are released separately, and a read is shared by those who requested it.
 */
#include "engine/sound/SoundData.h"
#include "engine/sound/SoundVoice.h"
#include "host/audio/SoundBuffer.h"

#include "SoundFixture.h"
#include "WavBytes.h"
#include "engine/io/LoadHandle.h"
#include "support/LoadThreadStop.h"

#include <gtest/gtest.h>

using soundtest::LooseFiles;
using soundtest::prepared;
using soundtest::SoundFixture;
using wavtest::canonical;
using wavtest::pcm16;
using wavtest::WavBytes;

namespace {

// 0.5 for 1000 frames at the output rate.
const std::vector<uint8_t> halfLevel = canonical(1, 48000, 16, pcm16(std::vector<int16_t>(1000, 16384)));

// Starts at 1, which no case expects since the volumes tested are 0 or below, so a getVolume()
// that leaves it untouched cannot pass as a match.
int32_t volumeOf(const SoundVoice& voice)
{
    int32_t volume = 1;
    EXPECT_EQ(voice.getBuffer()->getVolume(volume), host::AudioResult::Ok);
    return volume;
}

// The play position in bytes, not frames.
uint32_t positionOf(const SoundVoice& voice)
{
    uint32_t position = 0;
    voice.getBuffer()->getCurrentPosition(position);
    return position;
}

} // namespace

using SoundDataTest = SoundFixture;

TEST_F(SoundDataTest, PreparesOnceTheReadIsDoneInTheFilesOwnFormat)
{
    // Six bytes of 8-bit stereo are three frames of 2 bytes, hence the block alignment of 2 and
    // the 6-byte buffer expected below.
    files->write("a.wav", canonical(2, 11025, 8, {0x80, 0x80, 0xC0, 0x40, 1, 2}));
    // Holds the load thread before the sound asks for its file, so both prepare() calls below are
    // certain to find the read pending.
    LoadThreadStop stop("stop");
    ASSERT_TRUE(stop.waitUntilHeld());
    SoundData data("a.wav");
    EXPECT_FALSE(data.prepare());
    EXPECT_FALSE(data.prepare());
    stop.resume();
    ASSERT_TRUE(prepared(data));
    EXPECT_FALSE(data.isFailed());
    ASSERT_NE(data.getBuffer(), nullptr);
    EXPECT_EQ(data.getBuffer()->format().channels, 2);
    EXPECT_EQ(data.getBuffer()->format().samplesPerSecond, 11025u);
    EXPECT_EQ(data.getBuffer()->format().bitsPerSample, 8);
    EXPECT_EQ(data.getBuffer()->format().blockAlign, 2);
    EXPECT_EQ(data.getBuffer()->bufferBytes(), 6u);
    EXPECT_EQ(data.getBuffer()->flags(), 0x80E0u);
}

TEST_F(SoundDataTest, SamplesReachTheBuffer)
{
    files->write("a.wav", halfLevel);
    SoundData data("a.wav");
    ASSERT_TRUE(prepared(data));
    SoundVoice voice(data);
    ASSERT_TRUE(voice.play(false));
    // Output is interleaved stereo, so index 2 is the left sample of the second frame. The stored
    // 16384 comes out as 16384 / 32768 = 0.5.
    EXPECT_FLOAT_EQ(render(4)[2], 0.5f);
}

TEST_F(SoundDataTest, FailedLoadsGiveNoBufferAndNoSound)
{
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> file;
    };
    // The format cases carry whole frames, so the format alone must cause the refusal: 30 bytes
    // are ten 24-bit frames, and 24 bytes are two six-channel frames. The truncated header ends at
    // byte 30, inside the format chunk that runs to byte 36.
    const Case cases[] = {
        {"missing file", false, {}},
        {"not a WAV file", true, std::vector<uint8_t>(64, 'x')},
        {"truncated header", true, std::vector<uint8_t>(halfLevel.begin(), halfLevel.begin() + 30)},
        {"no data chunk", true, WavBytes().riff().fmt(1, 22050, 16).chunk("LIST", {1, 2}).bytes()},
        {"empty data chunk", true, canonical(1, 22050, 16, {})},
        {"24-bit samples", true, canonical(1, 22050, 24, std::vector<uint8_t>(30, 1))},
        {"six channels", true, canonical(6, 22050, 16, std::vector<uint8_t>(24, 1))},
        {"rate too high", true, canonical(1, 1000000, 16, std::vector<uint8_t>(24, 1))},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so a case with no file of its own cannot load a
        // leftover.
        files->remove("bad.wav");
        if (c.present) {
            files->write("bad.wav", c.file);
        }
        SoundData data("bad.wav");
        // prepare() returns true for a failed load as well: it means there is nothing left to wait
        // for, not that a buffer exists. Callers need isFailed() to tell the two apart.
        EXPECT_TRUE(prepared(data)) << c.what;
        EXPECT_TRUE(data.isFailed()) << c.what;
        EXPECT_EQ(data.getBuffer(), nullptr) << c.what;
        SoundVoice voice(data);
        EXPECT_TRUE(voice.isFailed()) << c.what;
        EXPECT_FALSE(voice.play(false)) << c.what;
        EXPECT_FALSE(voice.setVolume(-10)) << c.what;
    }
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(SoundDataTest, WithoutAReadThereIsNothingToWaitFor)
{
    files->write("a.wav", halfLevel);
    // Destroys the loader before the sound is made. TearDown resets the same pointer again, which
    // does nothing on an empty unique_ptr.
    files.reset();  // no loader
    SoundData data("a.wav");
    EXPECT_TRUE(data.prepare());
    // Having no read is a state of its own: prepared at once and not failed, yet without a buffer.
    EXPECT_FALSE(data.isFailed());
    EXPECT_EQ(data.getBuffer(), nullptr);
}

TEST_F(SoundDataTest, ReleaseGivesTheReadBackOnce)
{
    files->write("a.wav", halfLevel);
    // The test holds the read too: a second give-back by the data would free
    // the test's share.
    LoadHandle* shared = nullptr;
    Loader::getInstance()->requestRead(shared, "a.wav");
    {
        SoundData data("a.wav");
        ASSERT_TRUE(prepared(data));
        EXPECT_GT(files->bytesInUse(), 0);
        data.release();
        EXPECT_EQ(data.getBuffer(), nullptr);
        data.release();
    }
    EXPECT_GT(files->bytesInUse(), 0);
    Loader::getInstance()->release(shared);
    // Both shares are back only now, the data's from its first release() and the test's from the
    // line above.
    EXPECT_EQ(files->bytesInUse(), 0);
}

TEST_F(SoundDataTest, VoiceKeepsPlayingAfterItsDataIsReleased)
{
    files->write("a.wav", halfLevel);
    SoundData data("a.wav");
    ASSERT_TRUE(prepared(data));
    SoundVoice voice(data);
    voice.play(false);
    render(100);
    data.release();  // the order the tables release in
    // The two passes cover source frames 0 to 199 of 1000, so the voice is still well inside the
    // clip when its data goes.
    EXPECT_FLOAT_EQ(render(100)[50], 0.5f);
    voice.release();
    // This pass would cover frames 200 to 299, still inside the clip, so the silence comes from
    // release() and not from reaching the end.
    EXPECT_EQ(render(100)[50], 0.0f);
    EXPECT_FALSE(voice.play(false));
}

TEST_F(SoundDataTest, VoiceVolumeIsClampedDecibelsInHundredths)
{
    files->write("a.wav", halfLevel);
    SoundData data("a.wav");
    ASSERT_TRUE(prepared(data));
    SoundVoice voice(data);
    struct Case {
        int32_t level;
        int32_t volume;
    };
    // The level is clamped to -100..0 and multiplied by 100: -36 gives -3600, -150 stops at
    // -10000, and 5 stops at 0.
    for (const Case c : {Case{-150, -10000}, Case{5, 0}, Case{-36, -3600}, Case{-100, -10000}, Case{0, 0}}) {
        EXPECT_TRUE(voice.setVolume(c.level)) << c.level;
        EXPECT_EQ(volumeOf(voice), c.volume) << c.level;
    }
}

TEST_F(SoundDataTest, PlayingAgainRestartsFromTheBeginning)
{
    files->write("a.wav", halfLevel);
    SoundData data("a.wav");
    ASSERT_TRUE(prepared(data));
    SoundVoice voice(data);
    ASSERT_TRUE(voice.play(false));
    render(100);  // 100 output frames = 100 source frames
    // 100 mono 16-bit frames of 2 bytes each make 200 bytes.
    EXPECT_EQ(positionOf(voice), 200u);
    ASSERT_TRUE(voice.play(false));
    // Nothing is rendered between play() and this check, so the position must already have been
    // rewound by play() itself.
    EXPECT_EQ(positionOf(voice), 0u);
    ASSERT_EQ(device().plays().size(), 2u);
    EXPECT_FALSE(device().plays()[1].looping);
}

TEST_F(SoundDataTest, LoopCountAboveZeroForcesLooping)
{
    files->write("a.wav", halfLevel);
    SoundData data("a.wav");
    ASSERT_TRUE(prepared(data));
    SoundVoice voice(data);
    // A loop count of 1 overrides the false passed to the second play(). Setting it back to 0 lets
    // the argument decide again, so the third play does not loop.
    voice.play(true);
    voice.setLoopCount(1);
    voice.play(false);
    voice.setLoopCount(0);
    voice.play(false);
    ASSERT_EQ(device().plays().size(), 3u);
    EXPECT_TRUE(device().plays()[0].looping);
    EXPECT_TRUE(device().plays()[1].looping);
    EXPECT_FALSE(device().plays()[2].looping);
}

// Uses no fixture, because SoundFixture's SetUp requires a device that opens.
TEST(SoundDevice, CreateFailsWhenNoAudioDeviceOpens)
{
    host::AudioDevice::installFactory([]() -> std::unique_ptr<host::AudioDevice> { return nullptr; });
    // create() returns true on failure. The SoundDevice instance exists all the same, so callers
    // can still reach it and ask isFailed().
    EXPECT_TRUE(SoundDevice::create(nullptr));
    ASSERT_NE(SoundDevice::getInstance(), nullptr);
    EXPECT_TRUE(SoundDevice::getInstance()->isFailed());
    EXPECT_EQ(SoundDevice::getInstance()->getDevice(), nullptr);
    // Sounds made without a device fail quietly.
    {
        // The inner scope ends the sound first and its loader second, both before the SoundDevice
        // is destroyed.
        LooseFiles files;
        files.write("a.wav", halfLevel);
        SoundData data("a.wav");
        EXPECT_TRUE(prepared(data));
        EXPECT_TRUE(data.isFailed());
    }
    SoundDevice::destroy();
    EXPECT_EQ(SoundDevice::getInstance(), nullptr);

    host::AudioDevice::installFactory(&host::HeadlessAudioDevice::make);
    EXPECT_FALSE(SoundDevice::create(nullptr));
    EXPECT_EQ(SoundDevice::getInstance()->getDevice()->cooperativeLevel(), host::SoundLevelPriority);
    SoundDevice::destroy();
    // The factory is global, so it is cleared here to keep it from leaking into later tests.
    host::AudioDevice::installFactory(nullptr);
}
