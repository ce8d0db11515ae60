// qdsfxgen OUTDIR: writes every effect of the sound-effect table under
// OUTDIR at the path the table names (OUTDIR/data/game/se/guard00.wav ...).
#include "engine/sound/SoundEffectTable.h"
#include "tools/sfxgen/EffectRecipes.h"
#include "tools/sfxgen/WavWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qdsfxgen OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    for (int32_t id = 0; id < SoundEffectCount; ++id) {
        const SoundRow& row = SoundEffectTable::rows()[static_cast<size_t>(id)];
        const std::vector<int16_t> pcm = sfx::makeEffect(static_cast<SoundEffectId>(id)).finish(sfx::PeakDb);
        const std::string path = outDir + "/" + row.file;
        if (!sfx::writeWav16Mono(path, pcm, static_cast<uint32_t>(sfx::Sound::SampleRate))) {
            std::fprintf(stderr, "qdsfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
