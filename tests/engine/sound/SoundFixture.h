// A sound device on the headless backend, a log, and file reads served from
// memory: files can be missing, or held pending until a test completes them.
#pragma once

#include "engine/io/Log.h"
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
    struct MemoryRead final : Read {
        bool isDone() const override { return done; }
        bool isFailed() const override { return failed; }
        const uint8_t* getData() const override { return data.data(); }
        uint32_t getSize() const override { return static_cast<uint32_t>(data.size()); }

        std::string name;
        bool done = false;
        bool failed = false;
        std::vector<uint8_t> data;
    };

    Read* requestRead(std::string_view fileName) override
    {
        auto read = std::make_unique<MemoryRead>();
        read->name = fileName;
        requested.push_back(read->name);
        if (!pending.contains(read->name)) {
            serve(*read);
        }
        Read* handle = read.get();
        live[handle] = std::move(read);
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
        for (auto& [handle, read] : live) {
            if (read->name == name && !read->done) {
                serve(*read);
            }
        }
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> pending;
    std::vector<std::string> requested;
    std::map<Read*, std::unique_ptr<MemoryRead>> live;
    int released = 0;

private:
    void serve(MemoryRead& read)
    {
        read.done = true;
        const auto file = files.find(read.name);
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
