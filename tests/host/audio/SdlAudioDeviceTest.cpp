// The real device on machines without a sound card: where no output opens,
// the device plays into SDL's silent output and says why, and the next device
// tries the real outputs again.
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include "host/audio/SdlAudioDevice.h"

#include "AudioTestBuffers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Plays a 0.1 s one-shot and waits for the output to use it up.
bool playsToTheEnd(host::AudioDevice& device)
{
    auto buffer = audiotest::constantBuffer(device, 0.5f, 4800);
    if (buffer == nullptr || buffer->play(0) != host::AudioResult::Ok) {
        return false;
    }
    uint32_t status = host::SoundStatusPlaying;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((status & host::SoundStatusPlaying) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        buffer->getStatus(status);
    }
    return (status & host::SoundStatusPlaying) == 0;
}

TEST(SdlAudioDevice, FallsBackToASilentOutputAndSaysWhy)
{
    TempFolder folder;
    ScopedEnv diskFile("SDL_DISKAUDIOFILE", folder.file("out.raw"));
    struct Case {
        const char* driver;      // SDL_AUDIODRIVER
        const char* used;        // the driver that plays
        const char* reasonHas;   // in the silent reason; null: no reason
    };
    // In this order: the disk output after a fallback shows that the dummy
    // driver was not left forced on.
    const Case cases[] = {
        {"qd-no-such-driver", "dummy", "qd-no-such-driver"},
        {"disk", "disk", nullptr},
        {"dummy", "dummy", nullptr},  // asked for, so not a fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnv driver("SDL_AUDIODRIVER", std::string(c.driver));
        auto device = host::SdlAudioDevice::open();
        ASSERT_NE(device, nullptr);
        ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), c.used);
        if (c.reasonHas == nullptr) {
            EXPECT_EQ(device->silentReason(), "");
        } else {
            EXPECT_NE(device->silentReason().find(c.reasonHas), std::string::npos) << device->silentReason();
        }
        // Sound calls behave as with a real output: the mix runs at its rate.
        EXPECT_TRUE(playsToTheEnd(*device));
    }
}

} // namespace
