/*
 * Renders the effects in id order at a common peak level and writes them as WAV files, stopping at
 * the first failure.
 */
#include "tools/sfxgen/EffectGenerator.h"

#include "engine/sound/SoundEffectTable.h"
#include "tools/sfxgen/EffectRecipes.h"
#include "tools/sfxgen/WavWriter.h"

#include <cstdio>

namespace sfx {

bool generateEffects(const std::string& outDir)
{
    for (int32_t id = 0; id < SoundEffectCount; ++id) {
        // One number picks both row and recipe, so the rows must follow the order of the
        // SoundEffectId values.
        const SoundRow& row = SoundEffectTable::rows()[static_cast<size_t>(id)];
        const std::vector<int16_t> pcm = makeEffect(static_cast<SoundEffectId>(id)).finish(PeakDb);
        const std::string path = outDir + "/" + row.file;
        if (!writeWav16Mono(path, pcm, static_cast<uint32_t>(Sound::SampleRate))) {
            std::fprintf(stderr, "qdsfxgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace sfx
