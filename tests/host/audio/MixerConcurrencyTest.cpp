// Voice changes on one thread while another runs the mix pass. Run under
// ThreadSanitizer in CI (suite names ending in Concurrency).
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/Mixer.h"
#include "host/audio/SdlAudioDevice.h"

#include "AudioTestBuffers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

using host::AudioResult;

namespace {

// Plays, restarts, re-volumes and releases buffers and duplicates in every
// order, including the original before its playing duplicate.
void churnVoices(host::AudioDevice& device, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        auto original = audiotest::makeBuffer(device, round % 2 ? 8 : 16, 1 + round % 2, 22050, 2000,
                                              [](uint32_t f, uint32_t) { return (f % 50) / 100.0f; });
        ASSERT_NE(original, nullptr);
        std::unique_ptr<host::SoundBuffer> duplicate;
        ASSERT_EQ(device.duplicateSoundBuffer(*original, duplicate), AudioResult::Ok);
        original->play(round % 3 == 0 ? host::SoundPlayLooping : 0);
        duplicate->setCurrentPosition(0);
        duplicate->play(0);
        duplicate->setVolume(-(round % 10) * 1000);
        uint32_t status = 0;
        duplicate->getStatus(status);
        uint8_t* region = nullptr;
        uint32_t bytes = 0;
        if (original->lock(region, bytes) == AudioResult::Ok) {
            region[0] ^= 0x10;
            original->unlock(region, bytes);
        }
        if (round % 2) {
            original.reset();
            std::this_thread::yield();
            duplicate->stop();
            duplicate.reset();
        } else {
            duplicate.reset();
            original->stop();
            original.reset();
        }
    }
}

} // namespace

TEST(MixerConcurrency, VoiceChangesWhileAnotherThreadMixes)
{
    host::HeadlessAudioDevice device(48000, 2);
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::atomic<bool> finite{true};
    std::thread audio([&] {
        std::vector<float> out(256 * 2);
        while (!stop.load()) {
            device.render(out.data(), 256);
            for (float s : out) {
                if (!std::isfinite(s) || std::fabs(s) > 1.0f) {
                    finite = false;
                }
            }
            passes.fetch_add(1);
        }
    });
    // Let the mix thread get going so the two really overlap.
    while (passes.load() < 10) {
        std::this_thread::yield();
    }
    churnVoices(device, 2000);
    stop = true;
    audio.join();
    EXPECT_TRUE(finite.load());
    EXPECT_EQ(device.mixer()->voiceCount(), 0u);
}

TEST(MixerConcurrency, SdlCallbackMixesWhileVoicesChange)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = host::SdlAudioDevice::open();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->floatOutput());
    churnVoices(*device, 500);

    // The callback really runs: a one-shot moves and then ends.
    auto buffer = audiotest::constantBuffer(*device, 0.5f, 4800);  // 0.1 s
    buffer->play(0);
    uint32_t status = host::SoundStatusPlaying;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((status & host::SoundStatusPlaying) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        buffer->getStatus(status);
    }
    EXPECT_EQ(status & host::SoundStatusPlaying, 0u);

    // A buffer may outlive its device without touching a closed one.
    device.reset();
    buffer->play(0);
    buffer.reset();
}
