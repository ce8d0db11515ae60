// A sound device on the headless backend, a log, and a Loader over the
// loose files of a fresh working folder: tests write the files a sound
// reads, and hold the load thread (LoadThreadStop) to keep reads pending.
#pragma once

#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "engine/sound/SoundData.h"
#include "engine/sound/SoundDevice.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/Mixer.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

// Files of a fresh working folder, served by a running Loader (loose files
// only).
class LooseFiles {
public:
    LooseFiles()
    {
        ThreadPool::create(1);
        Loader::create({}, Loader::Mode::ArchivesFirst);
    }
    ~LooseFiles()
    {
        Loader::destroy();
        ThreadPool::destroy();
    }
    LooseFiles(const LooseFiles&) = delete;
    LooseFiles& operator=(const LooseFiles&) = delete;

    void write(const std::string& name, const std::vector<uint8_t>& bytes) { writeFileMakingFolders(name, bytes); }
    void remove(const std::string& name) { std::filesystem::remove(name); }
    // Bytes of the reads not yet given back.
    int64_t bytesInUse() const { return Loader::getInstance()->getBytesInUse(); }

private:
    TempFolder folder_;
};

// Polls until done() holds, for a few seconds at most, as the loading screen
// polls once a frame.
template <class Done>
bool waitFor(Done done)
{
    for (int attempt = 0; attempt < 5000; ++attempt) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline bool prepared(SoundData& data)
{
    return waitFor([&] { return data.prepare(); });
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::AudioDevice::installFactory(&host::HeadlessAudioDevice::make);
        ASSERT_FALSE(SoundDevice::create(nullptr));
        Log::create();
        files = std::make_unique<LooseFiles>();
    }
    void TearDown() override
    {
        files.reset();
        Log::destroy();
        SoundDevice::destroy();
        host::AudioDevice::installFactory(nullptr);
    }

    host::HeadlessAudioDevice& device()
    {
        return static_cast<host::HeadlessAudioDevice&>(*SoundDevice::getInstance()->getDevice());
    }
    // One mix pass; interleaved stereo at 48 kHz.
    std::vector<float> render(uint32_t frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * device().mixer()->outputChannels());
        device().render(out.data(), frames);
        return out;
    }

    std::unique_ptr<LooseFiles> files;
};

} // namespace soundtest
