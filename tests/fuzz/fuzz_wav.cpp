// WAV files from the archive into a sound buffer and through the mixer:
// whatever the bytes, a load either fails or plays finite, bounded samples.
#include "engine/sound/SoundData.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundVoice.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/SoundBuffer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

host::HeadlessAudioDevice& device()
{
    static bool created = [] {
        host::AudioDevice::installFactory(&host::HeadlessAudioDevice::make);
        return !SoundDevice::create(nullptr);
    }();
    if (!created) {
        __builtin_trap();
    }
    return static_cast<host::HeadlessAudioDevice&>(*SoundDevice::getInstance()->getDevice());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::HeadlessAudioDevice& output = device();
    SoundData sound("fuzz.wav");
    if (!sound.prepareFrom(data, size)) {
        __builtin_trap();  // a file's bytes always give an answer
    }
    if (sound.isFailed()) {
        if (sound.getBuffer() != nullptr) {
            __builtin_trap();
        }
        return 0;
    }
    SoundVoice voice(sound);
    voice.play(true);
    std::vector<float> out(512 * 2);
    output.render(out.data(), 512);
    sound.release();
    output.render(out.data(), 512);
    for (float s : out) {
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) {
            __builtin_trap();
        }
    }
    output.clearPlays();
    return 0;
}
