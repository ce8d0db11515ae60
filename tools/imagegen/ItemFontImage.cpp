#include "tools/imagegen/ItemFontImage.h"

#include "tools/imagegen/ItemNames.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Rect;

namespace {

std::vector<TextCell> makeTexts()
{
    std::vector<TextCell> table;
    auto name = [&](int id, Rect rect) {
        const std::string_view word = ItemNames::name(id);
        table.push_back({std::string(word), rect, Lettering::spacedName(word), "name"});
    };
    for (int id = 1; id <= 20; ++id) {
        name(id, {0, 16 * (id - 1), 80, 16 * id});
    }
    const int lower[] = {24, 26, 34, 36, 45, 47, 52, 54, 64, 65, 66, 67};
    for (int k = 0; k < 12; ++k) {
        name(lower[k], {0, 320 + 16 * k, 80, 336 + 16 * k});
    }
    for (int k = 0; k < 4; ++k) {
        name(68 + k, {80, 16 * k, 176, 16 * k + 16});
    }
    // The information lines; which items show which is the inventory's.
    const char* lines[] = {
        "Worth collecting",   // gathered things and what is made of them
        "Mined from blocks",  // soil, stone, ores and metal blocks
        "Eat to recover",     // fruit and the golden mushroom
        "Falls from leaves",  // the apple seed
    };
    for (int n = 0; n < 4; ++n) {
        table.push_back({"line" + std::to_string(n), {80, 64 + 16 * n, 176, 80 + 16 * n}, lines[n], "line"});
    }
    return table;
}

} // namespace

const std::vector<TextCell>& ItemFontImage::texts()
{
    static const std::vector<TextCell> table = makeTexts();
    return table;
}

std::vector<ImageCell> ItemFontImage::cells()
{
    return Lettering::cellsOf(texts());
}

imagekit::Canvas ItemFontImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    // Shown on the pages' bars, the yellow cursor bar and the information
    // area: white with a dark outline reads on all of them.
    const TextLook look{imagekit::kOpaqueWhite, imagekit::shade(imagekit::Hue::Ink, imagekit::kDarkest),
                        TextEdge::Outline, TextAlign::Left};
    Lettering::drawGroup(canvas, texts(), "name", look);
    Lettering::drawGroup(canvas, texts(), "line", look);
    return canvas;
}

} // namespace imagegen
