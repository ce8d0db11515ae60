// qdspritegen RECIPES OUTDIR: draws the world's and the characters' art and
// writes the tables that cut it, from the hand-edited recipes in RECIPES.
//      qdspritegen --sheets STEM: writes contact sheets of the art as
//      STEM-world.png, STEM-items.png, STEM-player.png, STEM-slimes.png.
#include "tools/spritegen/ContactSheet.h"
#include "tools/spritegen/ObjectArt.h"
#include "tools/spritegen/SpriteGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--sheets") {
        return spritegen::writeContactSheets(spritegen::ObjectArt(), argv[2]) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: qdspritegen RECIPES OUTDIR | qdspritegen --sheets STEM\n");
        return 2;
    }
    return spritegen::generateSprites(argv[1], argv[2]) ? 0 : 1;
}
