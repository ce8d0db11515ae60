// qdimagegen OUTDIR: draws the game's images under OUTDIR.
#include "tools/imagegen/ImageGenerator.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qdimagegen OUTDIR\n");
        return 2;
    }
    return imagegen::generateImages(argv[1]) ? 0 : 1;
}
