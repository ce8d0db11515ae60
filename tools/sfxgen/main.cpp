// qdsfxgen OUTDIR: synthesises the game's sound effects into OUTDIR.
#include "tools/sfxgen/EffectGenerator.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qdsfxgen OUTDIR\n");
        return 2;
    }
    return sfx::generateEffects(argv[1]) ? 0 : 1;
}
