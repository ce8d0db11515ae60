// A sound device on the headless backend, a log, and file reads served from
// memory: files can be missing, or held pending until a test completes them.
#pragma once

#include "engine/app/Log.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundFileReads.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/Mixer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace soundtest {

class MemoryReads final : public SoundFileReads {
public:
    Read* requestRead(std::string_view fileName) override
    {
        auto read = std::make_unique<Read>();
        const std::string name(fileName);
        requested.push_back(name);
        if (!pending.contains(name)) {
            serve(name, *read);
        }
        Read* handle = read.get();
        live[handle] = {name, std::move(read)};
        return handle;
    }
    void release(Read* read) override
    {
        live.erase(read);
        ++released;
    }
    // Finishes every pending read of the name.
    void complete(const std::string& name)
    {
        pending.erase(name);
        for (auto& [handle, entry] : live) {
            if (entry.first == name && !handle->done) {
                serve(name, *handle);
            }
        }
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> pending;
    std::vector<std::string> requested;
    std::map<Read*, std::pair<std::string, std::unique_ptr<Read>>> live;
    int released = 0;

private:
    void serve(const std::string& name, Read& read)
    {
        read.done = true;
        const auto file = files.find(name);
        read.failed = file == files.end();
        if (!read.failed) {
            read.data = file->second;
        }
    }
};

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::AudioDevice::installFactory(&host::HeadlessAudioDevice::make);
        ASSERT_FALSE(SoundDevice::create(nullptr));
        Log::create();
        SoundFileReads::install(&reads);
    }
    void TearDown() override
    {
        SoundFileReads::install(nullptr);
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

    MemoryReads reads;
};

} // namespace soundtest
