#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/Mixer.h"

#include "AudioTestBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using audiotest::constantBuffer;
using audiotest::makeBuffer;
using host::AudioResult;

namespace {

struct Rendered {
    std::vector<float> samples;
    uint32_t channels;
    float at(uint32_t frame, uint32_t channel) const { return samples[frame * channels + channel]; }
};

Rendered render(host::HeadlessAudioDevice& device, uint32_t frames)
{
    Rendered out{std::vector<float>(static_cast<size_t>(frames) * device.mixer()->outputChannels()),
                 device.mixer()->outputChannels()};
    device.render(out.samples.data(), frames);
    return out;
}

bool isPlaying(const host::SoundBuffer& buffer)
{
    uint32_t status = 0;
    EXPECT_EQ(buffer.getStatus(status), AudioResult::Ok);
    return (status & host::SoundStatusPlaying) != 0;
}

} // namespace

TEST(Mixer, GainIsTenToTheVolumeOverTwoThousand)
{
    struct Case {
        int32_t volume;
        float gain;
    };
    for (const Case c : {Case{-10000, 0.0f}, Case{-2000, 0.1f}, Case{0, 1.0f}, Case{-600, 0.501187f}}) {
        EXPECT_NEAR(host::Mixer::gainFromVolume(c.volume), c.gain, 1e-6f) << c.volume;
    }
    EXPECT_EQ(host::Mixer::gainFromVolume(-10000), 0.0f);  // silence, not merely quiet

    // The same gains applied to a voice.
    for (const Case c : {Case{-10000, 0.0f}, Case{-2000, 0.1f}, Case{0, 1.0f}}) {
        host::HeadlessAudioDevice device(48000, 1);
        auto buffer = constantBuffer(device, 0.5f);
        ASSERT_EQ(buffer->setVolume(c.volume), AudioResult::Ok);
        ASSERT_EQ(buffer->play(0), AudioResult::Ok);
        EXPECT_NEAR(render(device, 16).at(10, 0), 0.5f * c.gain, 1e-6f) << c.volume;
    }
}

TEST(Mixer, Resamples22050Mono8BitInto48000StereoFloat)
{
    host::HeadlessAudioDevice device(48000, 2);
    // One second of a rising ramp: frame f holds (f mod 100) / 128.
    auto buffer = makeBuffer(device, 8, 1, 22050, 22050,
                             [](uint32_t f, uint32_t) { return static_cast<float>(f % 100) / 128.0f; });
    ASSERT_EQ(buffer->play(0), AudioResult::Ok);
    const Rendered out = render(device, 48010);

    int checked = 0;
    for (uint32_t k = 0; k < 48000; k += 7) {
        const double position = k * 22050.0 / 48000.0;
        const double within = std::fmod(position, 100.0);
        if (within > 99.0 || position > 22049.0) {
            continue;  // between 99 and the next ramp's 0, or holding the last frame
        }
        EXPECT_NEAR(out.at(k, 0), within / 128.0, 1e-5) << k;
        EXPECT_EQ(out.at(k, 0), out.at(k, 1)) << k;  // mono reaches both sides
        ++checked;
    }
    EXPECT_GT(checked, 6000);
    // One second of source is exactly 48000 output frames, then silence.
    EXPECT_NE(out.at(47999, 0), 0.0f);
    EXPECT_EQ(out.at(48000, 0), 0.0f);
    EXPECT_FALSE(isPlaying(*buffer));
}

TEST(Mixer, KeepsStereoSidesApartAndFoldsThemForMonoOutput)
{
    const auto side = [](uint32_t, uint32_t c) { return c == 0 ? 0.5f : -0.25f; };
    host::HeadlessAudioDevice stereo(48000, 2);
    auto a = makeBuffer(stereo, 16, 2, 48000, 64, side);
    a->play(0);
    const Rendered s = render(stereo, 8);
    EXPECT_FLOAT_EQ(s.at(3, 0), 0.5f);
    EXPECT_FLOAT_EQ(s.at(3, 1), -0.25f);

    host::HeadlessAudioDevice mono(48000, 1);
    auto b = makeBuffer(mono, 16, 2, 48000, 64, side);
    b->play(0);
    EXPECT_FLOAT_EQ(render(mono, 8).at(3, 0), 0.125f);
}

TEST(Mixer, SumsVoicesAndClipsTheSum)
{
    host::HeadlessAudioDevice device(48000, 1);
    auto a = constantBuffer(device, 0.75f);
    auto b = constantBuffer(device, 0.5f);
    a->play(0);
    b->play(0);
    EXPECT_FLOAT_EQ(render(device, 4).at(1, 0), 1.0f);
    b->setVolume(-2000);
    EXPECT_FLOAT_EQ(render(device, 4).at(1, 0), 0.8f);
}

TEST(Mixer, LoopingVoiceWrapsAndOneShotStops)
{
    host::HeadlessAudioDevice device(48000, 1);
    auto ramp = [](uint32_t f, uint32_t) { return static_cast<float>(f) / 16.0f; };
    auto looping = makeBuffer(device, 16, 1, 48000, 4, ramp);
    looping->play(host::SoundPlayLooping);
    const Rendered out = render(device, 12);
    for (uint32_t k = 0; k < 12; ++k) {
        EXPECT_FLOAT_EQ(out.at(k, 0), static_cast<float>(k % 4) / 16.0f) << k;
    }
    uint32_t status = 0;
    looping->getStatus(status);
    EXPECT_EQ(status, host::SoundStatusPlaying | host::SoundStatusLooping);

    looping->stop();
    looping->setCurrentPosition(0);
    looping->play(0);
    render(device, 4);
    EXPECT_FALSE(isPlaying(*looping));
}

TEST(Mixer, SetCurrentPositionMovesThePlayPointInWholeFrames)
{
    host::HeadlessAudioDevice device(48000, 1);
    auto ramp = [](uint32_t f, uint32_t) { return static_cast<float>(f) / 64.0f; };
    auto buffer = makeBuffer(device, 16, 1, 48000, 32, ramp);
    buffer->play(0);
    render(device, 10);
    uint32_t position = 0;
    buffer->getCurrentPosition(position);
    EXPECT_EQ(position, 20u);  // ten frames of two bytes
    ASSERT_EQ(buffer->setCurrentPosition(7), AudioResult::Ok);  // inside frame 3
    EXPECT_FLOAT_EQ(render(device, 1).at(0, 0), 3.0f / 64.0f);
    EXPECT_EQ(buffer->setCurrentPosition(65), AudioResult::InvalidParam);
}

TEST(Mixer, DuplicatesShareSamplesButNotPlayState)
{
    host::HeadlessAudioDevice device(48000, 1);
    auto original = constantBuffer(device, 0.25f, 100);
    std::unique_ptr<host::SoundBuffer> duplicate;
    ASSERT_EQ(device.duplicateSoundBuffer(*original, duplicate), AudioResult::Ok);
    EXPECT_EQ(duplicate->memoryId(), original->memoryId());
    EXPECT_NE(duplicate->id(), original->id());

    // Writing the original's samples changes what the duplicate plays.
    uint8_t* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_EQ(original->lock(region, bytes), AudioResult::Ok);
    EXPECT_EQ(bytes, 200u);
    for (uint32_t i = 0; i < bytes; i += 2) {
        region[i] = 0x00;
        region[i + 1] = 0x20;  // 8192 = 0.25 -> 0.25, then 0x40 below
    }
    region[1] = 0x40;
    ASSERT_EQ(original->unlock(region, bytes), AudioResult::Ok);

    duplicate->play(0);
    Rendered out = render(device, 2);
    EXPECT_FLOAT_EQ(out.at(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(out.at(1, 0), 0.25f);
    EXPECT_FALSE(isPlaying(*original));

    // Own volume and position: the original starts from 0 at full volume
    // while the duplicate, quieter, is two frames in.
    duplicate->setVolume(-2000);
    original->play(0);
    out = render(device, 1);
    EXPECT_FLOAT_EQ(out.at(0, 0), 0.5f + 0.025f);
}

TEST(Mixer, ReleasingTheOriginalLeavesItsDuplicatePlaying)
{
    host::HeadlessAudioDevice device(48000, 1);
    auto original = constantBuffer(device, 0.5f, 4800);
    std::unique_ptr<host::SoundBuffer> duplicate;
    ASSERT_EQ(device.duplicateSoundBuffer(*original, duplicate), AudioResult::Ok);
    original->play(0);
    duplicate->play(0);
    render(device, 100);
    original.reset();  // the engine releases the data before the voice
    EXPECT_EQ(device.mixer()->voiceCount(), 1u);
    EXPECT_FLOAT_EQ(render(device, 100).at(50, 0), 0.5f);  // read from memory still alive
    duplicate.reset();
    EXPECT_EQ(device.mixer()->voiceCount(), 0u);
    EXPECT_EQ(render(device, 100).at(50, 0), 0.0f);
}

TEST(Mixer, RejectsFormatsItCannotPlay)
{
    using audiotest::pcmDesc;
    struct Case {
        const char* what;
        host::SoundBufferDesc desc;
        AudioResult result;
    };
    auto with = [](host::SoundBufferDesc d, auto change) {
        change(d);
        return d;
    };
    const host::SoundBufferDesc good = pcmDesc(16, 2, 22050, 100);
    const Case cases[] = {
        {"not PCM", with(good, [](auto& d) { d.format.formatTag = 3; }), AudioResult::BadFormat},
        {"3 channels", with(good, [](auto& d) { d.format.channels = 3; }), AudioResult::BadFormat},
        {"0 channels", with(good, [](auto& d) { d.format.channels = 0; }), AudioResult::BadFormat},
        {"24-bit", pcmDesc(24, 1, 22050, 100), AudioResult::BadFormat},
        {"block align", with(good, [](auto& d) { d.format.blockAlign = 2; }), AudioResult::BadFormat},
        {"byte rate", with(good, [](auto& d) { d.format.averageBytesPerSecond = 1; }), AudioResult::BadFormat},
        {"rate 0", pcmDesc(16, 1, 0, 100), AudioResult::BadFormat},
        {"rate too high", pcmDesc(16, 1, 400000, 100), AudioResult::BadFormat},
        {"below minimum size", pcmDesc(16, 1, 22050, 1), AudioResult::InvalidParam},
        {"unknown flag", with(good, [](auto& d) { d.flags |= 0x1; }), AudioResult::InvalidParam},
    };
    host::HeadlessAudioDevice device;
    for (const Case& c : cases) {
        std::unique_ptr<host::SoundBuffer> buffer;
        EXPECT_EQ(device.createSoundBuffer(c.desc, buffer), c.result) << c.what;
        EXPECT_EQ(buffer, nullptr) << c.what;
    }
    std::unique_ptr<host::SoundBuffer> buffer;
    EXPECT_EQ(device.createSoundBuffer(good, buffer), AudioResult::Ok);
    // A trailing partial frame is never read.
    host::SoundBufferDesc partial = pcmDesc(16, 2, 22050, 2);
    partial.bufferBytes += 3;
    EXPECT_EQ(device.createSoundBuffer(partial, buffer), AudioResult::Ok);
}

TEST(Mixer, VolumeNeedsItsCapabilityAndStaysInRange)
{
    host::HeadlessAudioDevice device;
    host::SoundBufferDesc desc = audiotest::pcmDesc(16, 1, 22050, 100);
    desc.flags = host::SoundCapsGlobalFocus;
    std::unique_ptr<host::SoundBuffer> plain;
    ASSERT_EQ(device.createSoundBuffer(desc, plain), AudioResult::Ok);
    EXPECT_EQ(plain->setVolume(-100), AudioResult::ControlUnavailable);

    auto buffer = constantBuffer(device, 0.5f);
    EXPECT_EQ(buffer->setVolume(-10001), AudioResult::InvalidParam);
    EXPECT_EQ(buffer->setVolume(1), AudioResult::InvalidParam);
    int32_t volume = 1;
    EXPECT_EQ(buffer->getVolume(volume), AudioResult::Ok);
    EXPECT_EQ(volume, 0);
}

TEST(Mixer, LockIsExclusiveUntilUnlock)
{
    host::HeadlessAudioDevice device;
    auto buffer = constantBuffer(device, 0.5f);
    uint8_t* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_EQ(buffer->lock(region, bytes), AudioResult::Ok);
    uint8_t* again = nullptr;
    EXPECT_EQ(buffer->lock(again, bytes), AudioResult::InvalidCall);
    uint8_t other[4] = {};
    EXPECT_EQ(buffer->unlock(other, 4), AudioResult::InvalidCall);
    EXPECT_EQ(buffer->unlock(region, bytes), AudioResult::Ok);
    EXPECT_EQ(buffer->unlock(region, bytes), AudioResult::InvalidCall);
}

TEST(HeadlessAudioDevice, RecordsEveryPlayWithItsVolume)
{
    host::HeadlessAudioDevice device;
    EXPECT_EQ(device.setCooperativeLevel(nullptr, host::SoundLevelPriority), AudioResult::Ok);
    EXPECT_EQ(device.cooperativeLevel(), host::SoundLevelPriority);
    auto a = constantBuffer(device, 0.5f);
    std::unique_ptr<host::SoundBuffer> b;
    device.duplicateSoundBuffer(*a, b);
    b->setVolume(-3600);
    b->play(0);
    a->play(host::SoundPlayLooping);
    ASSERT_EQ(device.plays().size(), 2u);
    EXPECT_EQ(device.plays()[0].memoryId, a->memoryId());
    EXPECT_EQ(device.plays()[0].bufferId, b->id());
    EXPECT_EQ(device.plays()[0].volume, -3600);
    EXPECT_FALSE(device.plays()[0].looping);
    EXPECT_EQ(device.plays()[1].bufferId, a->id());
    EXPECT_EQ(device.plays()[1].volume, 0);
    EXPECT_TRUE(device.plays()[1].looping);

    // A buffer from another device cannot be duplicated here.
    host::HeadlessAudioDevice other;
    std::unique_ptr<host::SoundBuffer> foreign;
    EXPECT_EQ(other.duplicateSoundBuffer(*a, foreign), AudioResult::InvalidParam);
}
